-- The save of a capture costs all its products and warehouses in one walk
-- (sp_costear_captura): each movement row names its product and warehouse,
-- and each walk has a start row (orden 0) with the month-end snapshot's
-- stock and cost (blank cost when there is none), the day after it (desde)
-- and whether a receipt follows (recorrer: only then can the cost change).
-- A single product's walk (sp_costo_vigente) leaves them blank.
ALTER TABLE tmp_costo_vigente
  ADD COLUMN IF NOT EXISTS art VARCHAR(20) NOT NULL DEFAULT '' AFTER conexion,
  ADD COLUMN IF NOT EXISTS bod SMALLINT UNSIGNED NOT NULL DEFAULT 0 AFTER art,
  MODIFY orden BIGINT UNSIGNED NOT NULL,
  MODIFY costo DECIMAL(26,8) NULL,
  ADD COLUMN IF NOT EXISTS desde DATE NULL,
  ADD COLUMN IF NOT EXISTS recorrer TINYINT UNSIGNED NOT NULL DEFAULT 0,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (conexion, art, bod, orden);
