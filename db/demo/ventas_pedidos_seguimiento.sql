-- Customer orders of the demo company for the order monitor, all to be
-- delivered today: one not started, one ready to dispatch (its advance
-- makes the delivery note of its two lines) and one delivered. Written
-- once with the rest of the demo; the order counter goes past them.
SET @seg_anio = YEAR(CURDATE());
SET @seg_hoy = DATE_FORMAT(CURDATE(), '%Y/%m/%d');
SET @seg_sql = CONCAT(
  'INSERT INTO movinv_cab_', @seg_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_estado_fab,',
  ' cab_suc, cab_cen, cab_zon, cab_ven, cab_comenta, crea_usuario, crea_fecha) VALUES',
  ' (9401, 1, ''PD'', ''1'', CURDATE(), ''08:30:00'', 900321457, ''Activo'', '''', ''BOGOT'',',
  '  ''20'', ''NORTE'', 80234561, ''Entregar en recepción'', ''demo'', NOW()),',
  ' (9402, 1, ''PD'', ''2'', CURDATE(), ''09:00:00'', 830114562, ''Activo'', ''Listo'', ''BOGOT'',',
  '  ''20'', ''SUR'', 80234561, ''Llamar antes de llegar'', ''demo'', NOW()),',
  ' (9403, 1, ''PD'', ''3'', CURDATE(), ''09:45:00'', 901245873, ''Activo'', ''Entrega'', ''BOGOT'',',
  '  ''20'', ''SUR'', 0, '''', ''demo'', NOW())');
PREPARE seg_st FROM @seg_sql;
EXECUTE seg_st;
DEALLOCATE PREPARE seg_st;

SET @seg_sql = CONCAT(
  'INSERT INTO movinv_det_', @seg_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_poriva,',
  ' det_codiva, det_inciva) VALUES',
  ' (9401, 9401, ''PA-001'', 1, 5, 16500, 82500, 19, ''19'', 0),',
  ' (9402, 9402, ''AS-001'', 1, 3, 8500, 25500, 19, ''19'', 0),',
  ' (9403, 9402, ''PA-001'', 1, 1, 16500, 16500, 19, ''19'', 0),',
  ' (9404, 9403, ''AS-001'', 1, 2, 8500, 17000, 19, ''19'', 0)');
PREPARE seg_st FROM @seg_sql;
EXECUTE seg_st;
DEALLOCATE PREPARE seg_st;

SET @seg_sql = CONCAT(
  'INSERT INTO movinv_ven_', @seg_anio,
  ' (cab_id, det_id, ven_cod, ven_cantidad, ven_preuni, ven_valuni, ven_total, ven_desc_val,',
  ' ven_baseimp, ven_iva_val) VALUES',
  ' (9401, 9401, ''PA-001'', 5, 23900, 23900, 119500, 0, 119500, 22705),',
  ' (9402, 9402, ''AS-001'', 3, 12900, 12900, 38700, 0, 38700, 7353),',
  ' (9402, 9403, ''PA-001'', 1, 23900, 23900, 23900, 0, 23900, 4541),',
  ' (9403, 9404, ''AS-001'', 2, 12900, 12900, 25800, 0, 25800, 4902)');
PREPARE seg_st FROM @seg_sql;
EXECUTE seg_st;
DEALLOCATE PREPARE seg_st;

SET @seg_sql = CONCAT(
  'INSERT INTO movinv_ent_', @seg_anio,
  ' (cab_id, ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, ena_fec, ena_hor, ena_com) VALUES',
  ' (9401, ''Oficina principal'', ''Marta Ríos'', ''Calle 72 # 10-34'', ''6015551010'',',
  '  ''Bogotá'', ?, ''10:00'', ''Portería norte''),',
  ' (9402, ''Bodega Sur'', ''Jorge Peña'', ''Av. 68 # 5-20'', ''6015552020'', ''Bogotá'', ?,',
  '  ''14:00'', ''''),',
  ' (9403, ''Sede Chapinero'', ''Lucía Mora'', ''Cra 13 # 60-11'', ''6015553030'', ''Bogotá'', ?,',
  '  ''16:30'', '''')');
PREPARE seg_st FROM @seg_sql;
EXECUTE seg_st USING @seg_hoy, @seg_hoy, @seg_hoy;
DEALLOCATE PREPARE seg_st;

UPDATE mae_comprobantes SET com_prox = GREATEST(com_prox, 4) WHERE empresa = 1 AND com_cod = 'PD';
