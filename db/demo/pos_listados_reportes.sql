-- TeskalPOS's master listings on the demo company: the first consignment
-- entry (movimientos_consignacion.sql, 20 units of detergent) partly
-- legalised, 8 units by LC 1, so that "Legalizacion bodegas provisionales"
-- shows it beside the provisional warehouse's cloths, legalised whole
-- (stock_reportes.sql). "Productos Fabricados" lists the two products the
-- company makes (produccion.sql). Written once with the demo.
SET @lst_anio = YEAR(CURDATE());
SET @lst_sql = CONCAT(
  'UPDATE movinv_det_', @lst_anio, ' d JOIN movinv_cab_', @lst_anio,
  ' c ON c.cab_id = d.cab_id',
  ' SET d.det_com_leg = ''LC'', d.det_num_leg = ''1'', d.det_cantidad_leg = 8',
  ' WHERE c.empresa = 1 AND c.cab_tip = ''EC'' AND c.cab_num = ''1''');
PREPARE lst_leg FROM @lst_sql;
EXECUTE lst_leg;
DEALLOCATE PREPARE lst_leg;
