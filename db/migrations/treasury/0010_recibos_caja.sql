-- Cash receipts: the work rows tell detail lines ('det') from payments
-- ('pag') and keep the stored header a reopened line came from; the
-- instalments the credit viewer hands the receipt; the credits' instalment
-- schedule as far as the late-interest dialog reads it.
ALTER TABLE tmp_detalle
  ADD COLUMN IF NOT EXISTS tmp_tip_reg VARCHAR(3) NOT NULL DEFAULT 'det' AFTER tmp_id_ldet,
  ADD COLUMN IF NOT EXISTS tmp_id_lcab INT UNSIGNED NOT NULL DEFAULT 0 AFTER tmp_id;

-- One row per chosen instalment, kept apart by account, third party, user
-- and module; the viewer replaces a user's rows of an account and module.
CREATE TABLE IF NOT EXISTS tmp_rdc_creditos (
  tmp_rdc_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_cta VARCHAR(20) NOT NULL DEFAULT '',
  tmp_nit BIGINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_usuario VARCHAR(20) NOT NULL DEFAULT '',
  tmp_modulo VARCHAR(5) NOT NULL DEFAULT '',
  tmp_tdoc VARCHAR(5) NOT NULL DEFAULT '',
  tmp_ndoc VARCHAR(20) NOT NULL DEFAULT '',
  tmp_suc VARCHAR(5) NOT NULL DEFAULT '',
  tmp_cen VARCHAR(5) NOT NULL DEFAULT '',
  tmp_proy VARCHAR(10) NOT NULL DEFAULT '',
  tmp_cuota_val DECIMAL(18,2) NOT NULL DEFAULT 0,
  tmp_cuota_intc DECIMAL(18,2) NOT NULL DEFAULT 0,
  tmp_cuota_intm DECIMAL(18,2) NOT NULL DEFAULT 0,
  tmp_comenta VARCHAR(100) NOT NULL DEFAULT '',
  KEY ix_tmp_rdc_creditos (tmp_cta, tmp_nit, tmp_usuario, tmp_modulo)
);

-- A granted credit and its instalments: the loans module adds the rest.
CREATE TABLE IF NOT EXISTS cred_creditos_cab (
  id1 VARCHAR(17) NOT NULL PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cred_deudor BIGINT UNSIGNED NOT NULL DEFAULT 0,
  cred_mora DECIMAL(5,2) NULL,
  KEY ix_cred_creditos_deudor (empresa, cred_deudor)
);

CREATE TABLE IF NOT EXISTS cred_creditos_det (
  cred_id VARCHAR(17) NOT NULL,
  cred_cuota VARCHAR(3) NOT NULL,
  cred_cap DECIMAL(18,2) NULL,
  cred_int DECIMAL(18,2) NULL,
  PRIMARY KEY (cred_id, cred_cuota)
);
