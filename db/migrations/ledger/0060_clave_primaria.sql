-- Every table keeps a primary key (a cluster replicates rows by it): an
-- invisible row id where there was none, in the templates and every year.
CALL sp_alterar_tablas_anio('movctb_bas_tpl',
  'ADD COLUMN IF NOT EXISTS fila_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY FIRST');
CALL sp_alterar_tablas_anio('movctb_bco_tpl',
  'ADD COLUMN IF NOT EXISTS fila_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY FIRST');
CALL sp_alterar_tablas_anio('movctb_doc_tpl',
  'ADD COLUMN IF NOT EXISTS fila_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY FIRST');
