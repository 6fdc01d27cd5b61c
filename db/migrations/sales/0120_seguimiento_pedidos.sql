-- The follow-up of customer orders: the production and delivery state an
-- order moves along (blank, 'Listo', 'Despach', 'Entrega'), the delivery
-- note made from it ("type number"), and the monitor's reading of a year's
-- orders by type and date and by delivery date.
CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD COLUMN IF NOT EXISTS cab_estado_fab VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_num_rem VARCHAR(25) NOT NULL DEFAULT '''',
   MODIFY COLUMN IF EXISTS cab_num_fac VARCHAR(25) NOT NULL DEFAULT '''',
   ADD KEY IF NOT EXISTS ix_movinv_cab_tipo_fecha (empresa, cab_tip, cab_fec)');

-- The monitor finds the orders delivered on a range of days by this.
CALL sp_alterar_tablas_anio('movinv_ent_tpl',
  'ADD KEY IF NOT EXISTS ix_movinv_ent_fecha (ena_fec),
   ADD KEY IF NOT EXISTS ix_movinv_ent_cab_fecha (cab_id, ena_fec)');

-- A production text answer keeps its first 500 characters.
ALTER TABLE tmp_detalle_lot MODIFY COLUMN tmp_famp1_texto VARCHAR(500) NOT NULL DEFAULT '';
