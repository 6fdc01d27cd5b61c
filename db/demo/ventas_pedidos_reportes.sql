-- A customer order of the demo company for the sales reports ("Reportes de
-- Ventas"): partly delivered (four of its ten reams went out), delivery data
-- two days ahead and a comment long enough to take several lines in the
-- dispatch report's exportable layout. Written once with the rest of the
-- demo; the order counter goes past it.
SET @rpe_anio = YEAR(CURDATE());
SET @rpe_entrega = DATE_FORMAT(CURDATE() + INTERVAL 2 DAY, '%Y/%m/%d');
SET @rpe_sql = CONCAT(
  'INSERT INTO movinv_cab_', @rpe_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_estado_fab,',
  ' cab_suc, cab_cen, cab_zon, cab_ven, cab_comenta, crea_usuario, crea_fecha) VALUES',
  ' (9411, 1, ''PD'', ''9'', CURDATE(), ''11:15:00'', 860512347, ''Activo'', '''', ''BOGOT'',',
  '  ''20'', ''SUR'', 1020456789, CONCAT(''Entregar en la bodega de la calle 13 por la puerta '',',
  '  ''lateral; recibe el almacenista de turno entre las ocho y las doce.'', CHAR(13), CHAR(10),',
  '  ''Las resmas van en cajas de cinco | no apilar más de cuatro cajas.'', CHAR(13), CHAR(10),',
  '  ''Llevar la copia firmada de la orden de compra del cliente y la remisión anterior.''),',
  '  ''demo'', NOW())');
PREPARE rpe_st FROM @rpe_sql;
EXECUTE rpe_st;
DEALLOCATE PREPARE rpe_st;

SET @rpe_sql = CONCAT(
  'INSERT INTO movinv_det_', @rpe_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg, det_cosuni, det_total,',
  ' det_poriva, det_codiva, det_inciva) VALUES',
  ' (9411, 9411, ''PA-001'', 1, 10, 4, 16500, 165000, 19, ''19'', 0),',
  ' (9412, 9411, ''AS-001'', 1, 6, 0, 8500, 51000, 19, ''19'', 0)');
PREPARE rpe_st FROM @rpe_sql;
EXECUTE rpe_st;
DEALLOCATE PREPARE rpe_st;

SET @rpe_sql = CONCAT(
  'INSERT INTO movinv_ven_', @rpe_anio,
  ' (cab_id, det_id, ven_cod, ven_cantidad, ven_preuni, ven_valuni, ven_total, ven_desc_val,',
  ' ven_baseimp, ven_iva_val) VALUES',
  ' (9411, 9411, ''PA-001'', 10, 23900, 23900, 239000, 0, 239000, 45410),',
  ' (9411, 9412, ''AS-001'', 6, 12900, 12900, 77400, 0, 77400, 14706)');
PREPARE rpe_st FROM @rpe_sql;
EXECUTE rpe_st;
DEALLOCATE PREPARE rpe_st;

SET @rpe_sql = CONCAT(
  'INSERT INTO movinv_ent_', @rpe_anio,
  ' (cab_id, ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, ena_fec, ena_hor, ena_com) VALUES',
  ' (9411, ''Bodega Calle 13'', ''Andrés Gil'', ''Calle 13 # 68-40'', ''6015554040'',',
  '  ''Bogotá'', ?, ''09:00'', ''Puerta lateral'')');
PREPARE rpe_st FROM @rpe_sql;
EXECUTE rpe_st USING @rpe_entrega;
DEALLOCATE PREPARE rpe_st;

UPDATE mae_comprobantes SET com_prox = GREATEST(com_prox, 10) WHERE empresa = 1 AND com_cod = 'PD';
