-- The movements sp_costo_vigente walks for one product and warehouse, in
-- cost order, keyed by the connection that asked: a call writes and removes
-- only its own rows, so two sessions never share them.
CREATE TABLE IF NOT EXISTS tmp_costo_vigente (
  conexion BIGINT UNSIGNED NOT NULL,
  orden INT UNSIGNED NOT NULL,
  cantidad DECIMAL(26,8) NOT NULL,
  costo DECIMAL(26,8) NOT NULL,
  PRIMARY KEY (conexion, orden)
);
