-- cab_bod2 also holds a header's id (the production output a batch report
-- reads, sp_reporte_fabedp2), which outgrows a SMALLINT past 65,535: as wide
-- as cab_id, on the template and every year already made.
CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'MODIFY COLUMN cab_bod2 INT UNSIGNED NOT NULL DEFAULT 0');
