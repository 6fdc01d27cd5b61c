-- Inventory vouchers: the columns the desk and the cost tools read on each
-- year's movements, the serials and lots of a line, the physical counts, the
-- kits, and the month-end cost snapshots of the re-costing.

-- cab_trm the import's exchange rate; det_inv 0 for a line that moves no
-- stock; det_cosuni_us / det_total_us the line's unit cost and total in
-- foreign currency; det_com_leg / det_num_leg the voucher a consignment
-- legalisation made from the line (det_cantidad_leg the quantity).
CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD COLUMN IF NOT EXISTS cab_trm DECIMAL(14,2) NOT NULL DEFAULT 0');

CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_inv TINYINT UNSIGNED NOT NULL DEFAULT 1,
   ADD COLUMN IF NOT EXISTS det_cosuni_us DECIMAL(16,2) NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_total_us DECIMAL(16,2) NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_com_leg VARCHAR(5) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS det_num_leg VARCHAR(20) NOT NULL DEFAULT ''''');

-- Serials and lots of a line, per year, hanging from the line by det_id.
CREATE TABLE IF NOT EXISTS movinv_ser_tpl (
  ser_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  det_id INT UNSIGNED NOT NULL,
  ser_serie VARCHAR(50) NOT NULL DEFAULT '',
  KEY ix_movinv_ser_cab (cab_id),
  KEY ix_movinv_ser_det (det_id)
);

CREATE TABLE IF NOT EXISTS movinv_lot_tpl (
  lot_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  det_id INT UNSIGNED NOT NULL,
  lot_lote VARCHAR(30) NOT NULL DEFAULT '',
  lot_vence DATE NULL,
  lot_cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  KEY ix_movinv_lot_cab (cab_id),
  KEY ix_movinv_lot_det (det_id)
);

-- Physical counts: one header per count document (not per year) and its
-- counted lines; deleting the header takes the lines.
CREATE TABLE IF NOT EXISTS movinv_cab_fis (
  cab_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  fis_fecha DATE NOT NULL,
  fis_comenta VARCHAR(100) NOT NULL DEFAULT '',
  KEY ix_movinv_cab_fis_fecha (empresa, fis_fecha)
);

CREATE TABLE IF NOT EXISTS movinv_det_fis (
  det_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  fis_codigo VARCHAR(20) NOT NULL DEFAULT '',
  fis_bod SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  fis_saldo DECIMAL(16,4) NOT NULL DEFAULT 0,
  fis_c1 DECIMAL(16,4) NOT NULL DEFAULT 0,
  fis_c2 DECIMAL(16,4) NOT NULL DEFAULT 0,
  fis_c3 DECIMAL(16,4) NOT NULL DEFAULT 0,
  fis_c4 DECIMAL(16,4) NOT NULL DEFAULT 0,
  fis_diferencia DECIMAL(16,4) NOT NULL DEFAULT 0,
  fis_concepto VARCHAR(50) NOT NULL DEFAULT '',
  fis_coldif TINYINT UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_movinv_det_fis_cab (cab_id),
  CONSTRAINT fk_movinv_det_fis_cab FOREIGN KEY (cab_id) REFERENCES movinv_cab_fis (cab_id)
    ON DELETE CASCADE
);

-- Kits: one row per component of a kit (code and number) held in a warehouse.
CREATE TABLE IF NOT EXISTS movinv_kit (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  codkit VARCHAR(20) NOT NULL,
  numkit VARCHAR(20) NOT NULL,
  bod SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  art_codigo VARCHAR(20) NOT NULL DEFAULT '',
  cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  KEY ix_movinv_kit_kit (empresa, codkit, numkit)
);

-- The re-costing's month-end state of a product in a warehouse: the stock and
-- the moving average unit cost after the last movement of periodo (yyyymm).
CREATE TABLE IF NOT EXISTS inv_costo_saldo (
  empresa INT UNSIGNED NOT NULL,
  art_codigo VARCHAR(20) NOT NULL,
  bod SMALLINT UNSIGNED NOT NULL,
  periodo INT UNSIGNED NOT NULL,
  cantidad DECIMAL(18,4) NOT NULL DEFAULT 0,
  costo DECIMAL(22,8) NOT NULL DEFAULT 0,
  PRIMARY KEY (empresa, art_codigo, bod, periodo)
);

-- A purchase capture shows its supplier and when it was recorded.
ALTER TABLE tmp_cabeza
  ADD COLUMN IF NOT EXISTS tmp_nit BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_hoy DATETIME NULL;
