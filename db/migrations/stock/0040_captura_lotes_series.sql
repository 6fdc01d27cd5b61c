-- What the receipt captures' lot and serial dialogs hand back to their
-- caller: one row per lot or serial of one call, under the call's name
-- (tmp_tabla, the 50 characters the caller puts in LK-LOTE / LK-SERIE). A
-- dialog replaces its key's rows on a valid save; the caller copies them
-- into tmp_detalle_lot / tmp_detalle_ser and deletes them.
CREATE TABLE IF NOT EXISTS tmp_captura_lot (
  tmp_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_tabla VARCHAR(50) NOT NULL,
  tmp_lote VARCHAR(30) NOT NULL DEFAULT '',
  tmp_fecprod DATE NULL,
  tmp_fecven DATE NULL,
  tmp_cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  KEY ix_tmp_captura_lot (tmp_tabla)
);

CREATE TABLE IF NOT EXISTS tmp_captura_ser (
  tmp_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_tabla VARCHAR(50) NOT NULL,
  tmp_serie VARCHAR(30) NOT NULL DEFAULT '',
  tmp_marca VARCHAR(20) NOT NULL DEFAULT '',
  tmp_motor VARCHAR(20) NOT NULL DEFAULT '',
  tmp_chasis VARCHAR(20) NOT NULL DEFAULT '',
  tmp_color VARCHAR(20) NOT NULL DEFAULT '',
  tmp_anof SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_anom SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_tmp_captura_ser (tmp_tabla)
);
