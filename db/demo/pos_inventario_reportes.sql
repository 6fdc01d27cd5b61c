-- For the inventory reports of TeskalPOS: two dairy-shelf products of the
-- coffee family kept by lot, with stock limits, and their entry into the
-- register's warehouse 1 on the first of the year, lot by lot with its
-- expiry date (counted from the first of this month). The yogurt came in
-- above its maximum ("Productos sobre saldo Máximo"), the juice below its
-- minimum ("Productos bajo saldo Mínimo"); their lots expire inside and
-- after this month ("Vencimiento de Lotes").
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, art_gru,
                                  art_sub, art_iva, art_inc_iva, art_controlex, art_lote,
                                  art_costo, art_pre_vta1, art_tope_desc, art_can_max,
                                  art_can_min)
VALUES (1, 'PV-005', 'YOGUR DE FRESA 200 G', '7702000000056', 'CAFE', 'CONS', 'NAL', '19', 1, 1,
        1, 1800, 3200, 10, 20, 5),
       (1, 'PV-006', 'JUGO DE NARANJA 300 ML', '7702000000063', 'CAFE', 'CONS', 'NAL', '19', 1, 1,
        1, 1300, 2400, 10, 40, 12);

SET @posinv_anio = YEAR(CURDATE());
SET @posinv_mes = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SET @posinv_sql = CONCAT(
  'INSERT INTO movinv_cab_', @posinv_anio,
  ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_comenta,',
  '  crea_usuario, crea_fecha)',
  ' SELECT 1, ''EA'', CAST(IFNULL(MAX(CAST(cab_num AS UNSIGNED)), 0) + 1 AS CHAR),',
  '        MAKEDATE(?, 1), ''08:45:00'', 0, ''Activo'', ''BOGOT'', ''LÁCTEOS Y JUGOS POR LOTE'',',
  '        ''demo'', NOW() FROM movinv_cab_', @posinv_anio, ' WHERE empresa = 1 AND cab_tip = ''EA''');
PREPARE posinv_st FROM @posinv_sql;
EXECUTE posinv_st USING @posinv_anio;
DEALLOCATE PREPARE posinv_st;
SET @posinv_cab = LAST_INSERT_ID();

SET @posinv_sql = CONCAT(
  'INSERT INTO movinv_det_', @posinv_anio,
  ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_lot)',
  ' SELECT ?, art_codigo, 1, ?, art_costo, ? * art_costo, 1 FROM mae_productos',
  '  WHERE empresa = 1 AND art_codigo = ?');
PREPARE posinv_st FROM @posinv_sql;
SET @posinv_cant = 24, @posinv_cod = 'PV-005';
EXECUTE posinv_st USING @posinv_cab, @posinv_cant, @posinv_cant, @posinv_cod;
SET @posinv_det1 = LAST_INSERT_ID();
SET @posinv_cant = 6, @posinv_cod = 'PV-006';
EXECUTE posinv_st USING @posinv_cab, @posinv_cant, @posinv_cant, @posinv_cod;
SET @posinv_det2 = LAST_INSERT_ID();
DEALLOCATE PREPARE posinv_st;

-- The yogurt's lots expire on the 10th and the 25th of this month and in
-- three months; the juice's on the 20th.
SET @posinv_sql = CONCAT(
  'INSERT INTO movinv_lot_', @posinv_anio,
  ' (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, lot_cantidad) VALUES',
  ' (?, ?, ''YF-0110'', MAKEDATE(?, 1), DATE_ADD(?, INTERVAL 9 DAY), 8),',
  ' (?, ?, ''YF-0125'', MAKEDATE(?, 1), DATE_ADD(?, INTERVAL 24 DAY), 10),',
  ' (?, ?, ''YF-0300'', MAKEDATE(?, 1), DATE_ADD(?, INTERVAL 3 MONTH), 6),',
  ' (?, ?, ''JN-0120'', MAKEDATE(?, 1), DATE_ADD(?, INTERVAL 19 DAY), 6)');
PREPARE posinv_st FROM @posinv_sql;
EXECUTE posinv_st USING @posinv_cab, @posinv_det1, @posinv_anio, @posinv_mes,
                        @posinv_cab, @posinv_det1, @posinv_anio, @posinv_mes,
                        @posinv_cab, @posinv_det1, @posinv_anio, @posinv_mes,
                        @posinv_cab, @posinv_det2, @posinv_anio, @posinv_mes;
DEALLOCATE PREPARE posinv_st;
