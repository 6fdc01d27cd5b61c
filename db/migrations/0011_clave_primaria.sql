-- Every table keeps a primary key: a cluster replicates rows by it (a table
-- without one is refused or crawls). Tables that had none get an invisible
-- row id: SELECT * and INSERT without a column list go on as before.
ALTER TABLE mae_puc
  ADD COLUMN IF NOT EXISTS fila_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY FIRST;
