-- The purchase capture's work rows: the header with the supplier's invoice
-- and payable account, the lines with their foreign cost, their lots and
-- serials. Deleting a capture's header removes every row of the capture.
-- The invoice capture makes the same tables; whichever runs first makes them.

ALTER TABLE tmp_cabeza
  ADD COLUMN IF NOT EXISTS tmp_nit BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_conc VARCHAR(500) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_suc VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_cen VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_proy VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_tasa DECIMAL(14,2) NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tmp_fac_tipo VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_fac_num VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_fac_dias SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_fac_ven DATE NULL,
  ADD COLUMN IF NOT EXISTS tmp_cta_pagar VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_cal_rfte TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_elaboro VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_reviso VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_aprobo VARCHAR(20) NOT NULL DEFAULT '',
  ADD KEY IF NOT EXISTS ix_tmp_cabeza_usuario (tmp_empresa, tmp_usuario, tmp_modulo);

ALTER TABLE tmp_detalle_inv
  CHANGE COLUMN IF EXISTS tmp_reg tmp_id_det INT UNSIGNED NOT NULL AUTO_INCREMENT,
  ADD COLUMN IF NOT EXISTS tmp_id_ldet INT UNSIGNED NOT NULL DEFAULT 0 AFTER tmp_id,
  ADD COLUMN IF NOT EXISTS tmp_pordesc VARCHAR(14) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_codiva VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_poriva DECIMAL(5,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_inciva TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_comenta VARCHAR(1500) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_inv TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_ser TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_lot TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_costoex DECIMAL(18,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_cta_iva VARCHAR(20) NOT NULL DEFAULT '';

-- Lines left behind by a capture whose header is gone would block the key.
DELETE d FROM tmp_detalle_inv d
  LEFT JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id
  WHERE c.tmp_id IS NULL;

ALTER TABLE tmp_detalle_inv
  ADD CONSTRAINT fk_tmp_detalle_inv_cabeza FOREIGN KEY IF NOT EXISTS (tmp_id)
    REFERENCES tmp_cabeza (tmp_id) ON DELETE CASCADE;

CREATE TABLE IF NOT EXISTS tmp_detalle_ser (
  tmp_reg INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_id INT UNSIGNED NOT NULL,
  tmp_id_det INT UNSIGNED NOT NULL,
  tmp_serie VARCHAR(30) NOT NULL DEFAULT '',
  tmp_marca VARCHAR(20) NOT NULL DEFAULT '',
  tmp_motor VARCHAR(20) NOT NULL DEFAULT '',
  tmp_chasis VARCHAR(20) NOT NULL DEFAULT '',
  tmp_color VARCHAR(20) NOT NULL DEFAULT '',
  tmp_anof SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_anom SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_tmp_detalle_ser_linea (tmp_id, tmp_id_det),
  KEY ix_tmp_detalle_ser_det (tmp_id_det),
  CONSTRAINT fk_tmp_detalle_ser_linea FOREIGN KEY (tmp_id_det)
    REFERENCES tmp_detalle_inv (tmp_id_det) ON DELETE CASCADE
);

CREATE TABLE IF NOT EXISTS tmp_detalle_lot (
  tmp_reg INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_id INT UNSIGNED NOT NULL,
  tmp_id_det INT UNSIGNED NOT NULL,
  tmp_lote VARCHAR(30) NOT NULL DEFAULT '',
  tmp_fecprod DATE NULL,
  tmp_fecven DATE NULL,
  tmp_cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  tmp_famp1_id INT UNSIGNED NOT NULL DEFAULT 0,
  tmp_famp1_tip VARCHAR(5) NOT NULL DEFAULT '',
  tmp_famp1_texto VARCHAR(200) NOT NULL DEFAULT '',
  tmp_famp1_check TINYINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_famp1_combo VARCHAR(100) NOT NULL DEFAULT '',
  tmp_famp1_idimg INT UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_tmp_detalle_lot_linea (tmp_id, tmp_id_det),
  KEY ix_tmp_detalle_lot_det (tmp_id_det),
  CONSTRAINT fk_tmp_detalle_lot_linea FOREIGN KEY (tmp_id_det)
    REFERENCES tmp_detalle_inv (tmp_id_det) ON DELETE CASCADE
);

-- Equipment received by serial, which the workshop's orders take up later.
CREATE TABLE IF NOT EXISTS taller_equipos (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  eq_serie VARCHAR(30) NOT NULL,
  eq_codigo VARCHAR(20) NOT NULL DEFAULT '',
  eq_marca VARCHAR(20) NOT NULL DEFAULT '',
  eq_nit BIGINT UNSIGNED NOT NULL DEFAULT 0,
  eq_fec_compra DATE NULL,
  eq_garantia DATE NULL,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  UNIQUE KEY uk_taller_equipos (empresa, eq_serie)
);
