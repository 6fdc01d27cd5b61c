-- The order monitor reads its range of days from keys alone. The delivery
-- rows by date carry the order's id: by (ena_fec) alone every row was read
-- from the table, and the server scanned the whole (cab_id, ena_fec) key
-- instead. The headers by date carry the type, state and customer the list
-- filters on, so the orders of those days without a dated delivery row are
-- found without reading the headers of every invoice of those days.
CALL sp_alterar_tablas_anio('movinv_ent_tpl',
  'ADD KEY IF NOT EXISTS ix_movinv_ent_fecha_cab (ena_fec, cab_id),
   DROP KEY IF EXISTS ix_movinv_ent_fecha');

CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD KEY IF NOT EXISTS ix_movinv_cab_fecha_tipo (empresa, cab_fec, cab_tip, cab_estado, cab_nit)');
