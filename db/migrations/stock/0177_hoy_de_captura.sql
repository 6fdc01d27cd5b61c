-- When each capture began is tmp_hoy: the server's stamp when its form
-- writes no time of its own. The separate creation stamp goes, its value
-- kept where tmp_hoy had none.
ALTER TABLE tmp_cabeza MODIFY COLUMN tmp_hoy DATETIME NULL DEFAULT CURRENT_TIMESTAMP;
UPDATE tmp_cabeza SET tmp_hoy = tmp_creado WHERE tmp_hoy IS NULL;
ALTER TABLE tmp_cabeza DROP COLUMN IF EXISTS tmp_creado;
