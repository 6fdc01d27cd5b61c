-- Voucher types as the accounting, sales and inventory voucher-type forms
-- keep them, the accounts of VAT and consumption tax, and the tax forms with
-- their lines and account ranges.
--
-- Flags are 0/1. Resolution dates are yyyymmdd numbers. A column one family
-- does not set takes the value a new voucher type of the family that keeps it
-- starts with (next number 1, NIIF synchronised, VAT charged, regular
-- movement).
ALTER TABLE mae_comprobantes
  MODIFY com_nom VARCHAR(80) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS com_controla TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_prox BIGINT UNSIGNED NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS com_plantilla VARCHAR(150) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS com_plantillaf VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS com_comimp VARCHAR(100) NOT NULL DEFAULT '',
  -- accounting
  ADD COLUMN IF NOT EXISTS com_ctb_mov CHAR(1) NOT NULL DEFAULT 'M',
  ADD COLUMN IF NOT EXISTS com_cde TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_cxp TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_rdc TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_cng TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_notp TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_nom_liq TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_nom_ap TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_nom_aj TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fe_dsop TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_niif_esfa TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_sync_niif TINYINT UNSIGNED NOT NULL DEFAULT 1,
  -- DIAN numbering resolution (support documents, invoices)
  ADD COLUMN IF NOT EXISTS com_fac_res VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS com_fac_pref VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS com_fac_fec INT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fac_ven INT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fac_ini BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fac_fin BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fe_cltec VARCHAR(256) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS com_fe_envio BIGINT UNSIGNED NOT NULL DEFAULT 0,
  -- sales
  ADD COLUMN IF NOT EXISTS com_fac_liqret TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fac_desc TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fac_costo TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fac_decimales TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_use_kwx TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_kwx_ancho DECIMAL(4,2) UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fac_directa TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fac_ivainc TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fac_siiva TINYINT UNSIGNED NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS com_fac_siinc TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fac_selimp TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_fe_lote INT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_calcula_cambio TINYINT UNSIGNED NOT NULL DEFAULT 0,
  -- inventory
  ADD COLUMN IF NOT EXISTS com_inv_tip_inf VARCHAR(9) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS com_inv_obt_cos VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS com_inv_automatica VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS com_suc TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_cen TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_proy TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_inv_ctb TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_inv_saldo TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_inv_compra TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_inv_flete TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_inv_odp TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_inv_edp TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS com_inv_sdp TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD CONSTRAINT ck_mae_comprobantes_prox CHECK (com_prox <= 9999999999),
  ADD CONSTRAINT ck_mae_comprobantes_rango
    CHECK (com_fac_ini <= 99999999999999 AND com_fac_fin <= 99999999999999),
  ADD CONSTRAINT ck_mae_comprobantes_envio CHECK (com_fe_envio <= 99999999999999);

-- VAT and consumption-tax tariffs: percentage 0.000 to 99.999 and the
-- accounts the tariff posts to, as typed.
ALTER TABLE mae_iva
  MODIFY por DECIMAL(5,3) UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS puc_rec VARCHAR(20) NOT NULL DEFAULT '' AFTER puc_gen;

ALTER TABLE mae_ico
  MODIFY por DECIMAL(5,3) UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS puc_dev VARCHAR(20) NOT NULL DEFAULT '' AFTER puc_gen;

-- Tax forms and formats of the company: header, lines (a line of the DIAN
-- form or a concept of a format) and the account ranges that add up into a
-- line. A line taken out of a form leaves its ranges (they are only replaced
-- when the line is stored again).
CREATE TABLE IF NOT EXISTS mae_trib_cab (
  empresa INT UNSIGNED NOT NULL,
  trib_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  trib_formato VARCHAR(10) NOT NULL DEFAULT '',
  trib_version VARCHAR(10) NOT NULL DEFAULT '',
  trib_ano SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  trib_nombre VARCHAR(255) NOT NULL DEFAULT '',
  KEY ix_mae_trib_cab_empresa (empresa, trib_formato)
);

CREATE TABLE IF NOT EXISTS mae_trib_det (
  trib_id INT UNSIGNED NOT NULL,
  dtrib_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  dtrib_renglon VARCHAR(20) NOT NULL DEFAULT '',
  KEY ix_mae_trib_det_cab (trib_id)
);

CREATE TABLE IF NOT EXISTS mae_trib_cta (
  ctrib_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  dtrib_id INT UNSIGNED NOT NULL,
  ctrib_ctai VARCHAR(20) NOT NULL DEFAULT '',
  ctrib_ctaf VARCHAR(20) NOT NULL DEFAULT '',
  ctrib_tacum VARCHAR(10) NOT NULL DEFAULT '',
  ctrib_tval VARCHAR(10) NOT NULL DEFAULT '',
  KEY ix_mae_trib_cta_det (dtrib_id)
);

-- The ranges being edited in one opening of the tax-form form: its temporary
-- id (tmp_captura, from the counter 'tmp_trib_cta') besides company and
-- user, so two openings never share rows. tmp_row is the line's row in the
-- form's grid.
CREATE TABLE IF NOT EXISTS tmp_trib_cta (
  tmp_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_captura BIGINT UNSIGNED NOT NULL,
  tmp_empresa INT UNSIGNED NOT NULL,
  tmp_user VARCHAR(20) NOT NULL DEFAULT '',
  tmp_row INT UNSIGNED NOT NULL DEFAULT 0,
  tmp_ren VARCHAR(20) NOT NULL DEFAULT '',
  tmp_ctai VARCHAR(20) NOT NULL DEFAULT '',
  tmp_ctaf VARCHAR(20) NOT NULL DEFAULT '',
  tmp_tacum VARCHAR(10) NOT NULL DEFAULT '',
  tmp_tval VARCHAR(10) NOT NULL DEFAULT '',
  KEY ix_tmp_trib_cta_captura (tmp_captura, tmp_empresa, tmp_user, tmp_row)
);

INSERT IGNORE INTO sys_contadores (contador, prox) VALUES ('tmp_trib_cta', 1);

-- Value columns of the DIAN exogenous-information formats; filled by the
-- exogenous-information modules.
CREATE TABLE IF NOT EXISTS ref_dian_valores (
  formato VARCHAR(10) NOT NULL,
  version VARCHAR(10) NOT NULL DEFAULT '',
  valor VARCHAR(10) NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (formato, version, valor)
);
