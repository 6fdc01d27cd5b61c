-- Accounting vouchers: one set of tables per year made from these templates
-- (sp_crear_tablas_anio), the capture work lines, and the period locks.
--
-- A voucher is its header (id), its lines (lmov_id, mov_id naming the
-- header) and at most one row per line and kind of detail: control document,
-- withholding base, bank data. CREATE TABLE ... LIKE copies no foreign keys,
-- so the writer removes a line's detail rows itself.

-- Voucher types: com_controla 1 = the system numbers its vouchers, from
-- com_prox, the next number to give (the counter row is the type's own row).
ALTER TABLE mae_comprobantes
  ADD COLUMN IF NOT EXISTS com_controla TINYINT UNSIGNED NOT NULL DEFAULT 0 AFTER com_inv_tip_doc,
  ADD COLUMN IF NOT EXISTS com_prox BIGINT UNSIGNED NOT NULL DEFAULT 1 AFTER com_controla;

CREATE TABLE IF NOT EXISTS movctb_cab_tpl (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  mov_origen VARCHAR(5) NOT NULL DEFAULT 'conta',
  mov_tipo VARCHAR(5) NOT NULL,
  mov_num VARCHAR(18) NOT NULL DEFAULT '',
  mov_fec DATE NOT NULL,
  mov_estado VARCHAR(10) NOT NULL DEFAULT 'Activo',
  mov_sync TINYINT UNSIGNED NOT NULL DEFAULT 0,
  crea_fecha DATETIME NULL,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  KEY ix_movctb_cab_numero (empresa, mov_tipo, mov_num),
  KEY ix_movctb_cab_fecha (empresa, mov_fec)
);

-- lmov_cta holds the account as captured (not '0'-padded); readers join the
-- chart with it right-padded with '0' to 20.
CREATE TABLE IF NOT EXISTS movctb_det_tpl (
  lmov_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  mov_id INT UNSIGNED NOT NULL,
  lmov_cta VARCHAR(20) NOT NULL,
  lmov_ter BIGINT UNSIGNED NOT NULL DEFAULT 0,
  lmov_suc VARCHAR(5) NOT NULL DEFAULT '',
  lmov_cen VARCHAR(5) NOT NULL DEFAULT '',
  lmov_proy VARCHAR(10) NOT NULL DEFAULT '',
  lmov_concepto VARCHAR(100) NOT NULL DEFAULT '',
  lmov_debito DECIMAL(16,2) NOT NULL DEFAULT 0,
  lmov_credito DECIMAL(16,2) NOT NULL DEFAULT 0,
  lmov_orden INT NOT NULL DEFAULT 0,
  crea_fecha DATETIME NULL,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  KEY ix_movctb_det_mov (mov_id),
  KEY ix_movctb_det_cuenta (lmov_cta),
  KEY ix_movctb_det_tercero (lmov_ter),
  CONSTRAINT ck_movctb_det_ter CHECK (lmov_ter <= 99999999999999)
);

CREATE TABLE IF NOT EXISTS movctb_doc_tpl (
  mov_id INT UNSIGNED NOT NULL,
  lmov_id INT UNSIGNED NOT NULL,
  ldoc_tipdoc VARCHAR(5) NOT NULL DEFAULT '',
  ldoc_num VARCHAR(20) NOT NULL DEFAULT '',
  ldoc_vence DATE NULL,
  ldoc_fecemi DATE NULL,
  UNIQUE KEY uk_movctb_doc_linea (mov_id, lmov_id),
  KEY ix_movctb_doc_documento (ldoc_tipdoc, ldoc_num)
);

CREATE TABLE IF NOT EXISTS movctb_bas_tpl (
  mov_id INT UNSIGNED NOT NULL,
  lmov_id INT UNSIGNED NOT NULL,
  lbas_base DECIMAL(16,2) NOT NULL DEFAULT 0,
  lbas_por DECIMAL(6,3) NOT NULL DEFAULT 0,
  UNIQUE KEY uk_movctb_bas_linea (mov_id, lmov_id)
);

CREATE TABLE IF NOT EXISTS movctb_bco_tpl (
  mov_id INT UNSIGNED NOT NULL,
  lmov_id INT UNSIGNED NOT NULL,
  lbco_tipo VARCHAR(5) NOT NULL DEFAULT '',
  lbco_num VARCHAR(20) NOT NULL DEFAULT '',
  lbco_fec DATE NULL,
  lbco_beneficiario VARCHAR(100) NOT NULL DEFAULT '',
  UNIQUE KEY uk_movctb_bco_linea (mov_id, lmov_id)
);

-- The capture header learns the module word and, for a capture that changes
-- a stored voucher, that voucher's id and year (0 for a new voucher).
ALTER TABLE tmp_cabeza
  ADD COLUMN IF NOT EXISTS tmp_modulo VARCHAR(5) NOT NULL DEFAULT '' AFTER tmp_empresa,
  ADD COLUMN IF NOT EXISTS tmp_mov_id INT UNSIGNED NOT NULL DEFAULT 0 AFTER tmp_usuario,
  ADD COLUMN IF NOT EXISTS tmp_mov_ano SMALLINT UNSIGNED NOT NULL DEFAULT 0 AFTER tmp_mov_id,
  ADD KEY IF NOT EXISTS ix_tmp_cabeza_usuario (tmp_empresa, tmp_usuario, tmp_modulo);

-- Lines of an accounting or treasury capture; deleting the header takes them.
CREATE TABLE IF NOT EXISTS tmp_detalle (
  tmp_id_det INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_id INT UNSIGNED NOT NULL,
  tmp_id_ldet INT UNSIGNED NOT NULL DEFAULT 0,
  tmp_cta VARCHAR(20) NOT NULL DEFAULT '',
  tmp_nit BIGINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_suc VARCHAR(5) NOT NULL DEFAULT '',
  tmp_cen VARCHAR(5) NOT NULL DEFAULT '',
  tmp_proy VARCHAR(10) NOT NULL DEFAULT '',
  tmp_comenta VARCHAR(100) NOT NULL DEFAULT '',
  tmp_debito DECIMAL(16,2) NOT NULL DEFAULT 0,
  tmp_credito DECIMAL(16,2) NOT NULL DEFAULT 0,
  tmp_si_ldoc TINYINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_doc_tipdoc VARCHAR(5) NOT NULL DEFAULT '',
  tmp_doc_num VARCHAR(20) NOT NULL DEFAULT '',
  tmp_doc_fec DATE NULL,
  tmp_si_lbas TINYINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_bas_base DECIMAL(16,2) NOT NULL DEFAULT 0,
  tmp_bas_por DECIMAL(6,3) NOT NULL DEFAULT 0,
  tmp_si_lbco TINYINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_bco_tipo VARCHAR(5) NOT NULL DEFAULT '',
  tmp_bco_num VARCHAR(20) NOT NULL DEFAULT '',
  tmp_bco_fec DATE NULL,
  tmp_bco_beneficiario VARCHAR(100) NOT NULL DEFAULT '',
  KEY ix_tmp_detalle_captura (tmp_id),
  CONSTRAINT fk_tmp_detalle_cabeza FOREIGN KEY (tmp_id) REFERENCES tmp_cabeza (tmp_id)
    ON DELETE CASCADE,
  CONSTRAINT ck_tmp_detalle_nit CHECK (tmp_nit <= 99999999999999)
);

-- Period locks of a company's year: a month flag 1 locks that month, blq_cie
-- 1 the whole year (closed). No row: every month open. The lock utility
-- keeps the rows; saves read them under a share lock.
CREATE TABLE IF NOT EXISTS movctb_bloqueo (
  empresa INT UNSIGNED NOT NULL,
  blq_ano SMALLINT UNSIGNED NOT NULL,
  blq_ene TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_feb TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_mar TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_abr TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_may TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_jun TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_jul TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_ago TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_sep TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_oct TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_nov TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_dic TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_cie TINYINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (empresa, blq_ano)
);
