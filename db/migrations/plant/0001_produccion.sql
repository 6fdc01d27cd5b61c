-- Manufacturing: the production data of each line of a production order
-- (the branch that asks for it, who asks and the customer order), the
-- production details of an order line and its photographs kept on its lot
-- rows, the products' ingredients for their labels, and the production
-- details a product family asks for.

-- One row per line of a production order, beside the line.
CREATE TABLE IF NOT EXISTS movinv_odp_tpl (
  odp_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  det_id INT UNSIGNED NOT NULL,
  odp_suc VARCHAR(5) NOT NULL DEFAULT '',
  odp_nom VARCHAR(100) NOT NULL DEFAULT '',
  odp_ped VARCHAR(20) NOT NULL DEFAULT '',
  UNIQUE KEY ux_movinv_odp_linea (cab_id, det_id)
);

-- A lot row with lot_famp1_id other than 0 answers that production detail;
-- one with lot_famp1_id 0 and lot_famp1_idimg above 0 is photograph
-- lot_famp1_tip (1 or 2) of the line, an image of the image bank.
CALL sp_alterar_tablas_anio('movinv_lot_tpl',
  'ADD COLUMN IF NOT EXISTS lot_famp1_id INT UNSIGNED NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS lot_famp1_texto VARCHAR(200) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS lot_famp1_check TINYINT UNSIGNED NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS lot_famp1_combo VARCHAR(100) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS lot_famp1_tip VARCHAR(5) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS lot_famp1_idimg INT UNSIGNED NOT NULL DEFAULT 0');

ALTER TABLE mae_productos
  ADD COLUMN IF NOT EXISTS ingredientes VARCHAR(512) NOT NULL DEFAULT '';

-- The production details of a product family: title, the lines its answer
-- takes on screen and its kind, "T" text, "K" yes or no, "C" a list choice.
CREATE TABLE IF NOT EXISTS mae_prod_famp1 (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  fam VARCHAR(20) NOT NULL DEFAULT '',
  titulo VARCHAR(100) NOT NULL DEFAULT '',
  lineas SMALLINT UNSIGNED NOT NULL DEFAULT 1,
  tipo CHAR(1) NOT NULL DEFAULT 'T',
  KEY ix_mae_prod_famp1_familia (empresa, fam)
);
