-- The measures dialog keeps a remark of up to 500 characters; the work row
-- and the stored measures take it whole.
ALTER TABLE tmp_detalle_med MODIFY COLUMN tmp_observa VARCHAR(500) NOT NULL DEFAULT '';
CALL sp_alterar_tablas_anio('movinv_med_tpl',
  'MODIFY COLUMN med_observa VARCHAR(500) NOT NULL DEFAULT ''''');
