-- The purchase capture's work rows: the header with the supplier's invoice
-- and payable account, the lines with their foreign cost, their lots and
-- serials. Deleting a capture's header removes every row of the capture.

ALTER TABLE tmp_cabeza
  ADD COLUMN IF NOT EXISTS tmp_conc VARCHAR(500) NOT NULL DEFAULT '',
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

-- The line key, the invoice capture's line columns, the serial and lot rows
-- and the cascade from the header come from sales/0010, which runs first.
ALTER TABLE tmp_detalle_inv
  ADD COLUMN IF NOT EXISTS tmp_costoex DECIMAL(18,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_cta_iva VARCHAR(20) NOT NULL DEFAULT '';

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
