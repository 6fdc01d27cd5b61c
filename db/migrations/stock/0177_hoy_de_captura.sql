-- When each capture began is tmp_hoy, as its form writes it (a form that
-- writes none leaves it empty). The separate creation stamp goes, its value
-- kept where tmp_hoy had none.
UPDATE tmp_cabeza SET tmp_hoy = tmp_creado WHERE tmp_hoy IS NULL;
ALTER TABLE tmp_cabeza DROP COLUMN IF EXISTS tmp_creado;
