-- Every table keeps a primary key (a cluster replicates rows by it): an
-- invisible row id where there was none.
ALTER TABLE aaa_ter_integra
  ADD COLUMN IF NOT EXISTS fila_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY FIRST;
