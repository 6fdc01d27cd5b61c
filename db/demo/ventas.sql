-- Sales of the demo company this month: an electronic invoice of the test
-- resolution with its lines, its accounting voucher (receivable by invoice,
-- income, VAT and cost) and its registered number, a voided invoice with its
-- voided voucher, and a delivery note. Written once with the rest of the
-- demo; the counters then go past the numbers used here.
SET @ventas_anio = YEAR(CURDATE());
SET @ventas_mes = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SET @ventas_sql = CONCAT(
  'INSERT INTO movinv_cab_', @ventas_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_cen,',
  ' cab_zon, cab_ven, crea_usuario, crea_fecha) VALUES',
  ' (9001, 1, ''FV'', ''990000000'', ?, ''09:15:00'', 900321457, ''Activo'', ''BOGOT'', ''20'',',
  '  ''NORTE'', 80234561, ''demo'', NOW()),',
  ' (9002, 1, ''FV'', ''990000001'', ?, ''10:40:00'', 830114562, ''Anulado'', ''BOGOT'', ''20'',',
  '  ''SUR'', 0, ''demo'', NOW()),',
  ' (9003, 1, ''RM'', ''1'', ?, ''11:05:00'', 901245873, ''Activo'', ''BOGOT'', ''20'', ''SUR'',',
  '  0, ''demo'', NOW())');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st USING @ventas_mes, @ventas_mes, @ventas_mes;
DEALLOCATE PREPARE ventas_st;

-- The inventory lines the sale lines hang from, with their VAT.
SET @ventas_sql = CONCAT(
  'INSERT INTO movinv_det_', @ventas_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_poriva,',
  ' det_codiva, det_inciva) VALUES',
  ' (9001, 9001, ''PA-001'', 1, -2, 16500, -33000, 19, ''19'', 0),',
  ' (9002, 9001, ''AS-001'', 1, -1, 8500, -8500, 19, ''19'', 0),',
  ' (9003, 9002, ''CF-001'', 1, -1, 14800, -14800, 5, ''5'', 0),',
  ' (9004, 9003, ''AS-002'', 1, -4, 5200, -20800, 19, ''19'', 0)');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st;
DEALLOCATE PREPARE ventas_st;

SET @ventas_sql = CONCAT(
  'INSERT INTO movinv_ven_', @ventas_anio,
  ' (ven_id, cab_id, det_id, ven_cod, ven_cantidad, ven_preuni, ven_valuni, ven_total,',
  ' ven_desc_val, ven_baseimp, ven_iva_val) VALUES',
  ' (9001, 9001, 9001, ''PA-001'', 2, 23900, 23900, 47800, 0, 47800, 9082),',
  ' (9002, 9001, 9002, ''AS-001'', 1, 12900, 12900, 12900, 0, 12900, 2451),',
  ' (9003, 9002, 9003, ''CF-001'', 1, 21500, 21500, 21500, 0, 21500, 1075),',
  ' (9004, 9003, 9004, ''AS-002'', 4, 7900, 7900, 31600, 0, 31600, 6004)');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st;
DEALLOCATE PREPARE ventas_st;

-- The invoices' accounting vouchers, linked to their headers by origin.
SET @ventas_sql = CONCAT(
  'INSERT INTO movctb_cab_', @ventas_anio,
  ' (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, mov_estado,',
  ' mov_ter_id, crea_fecha, crea_usuario) VALUES',
  ' (9001, 1, ''ven'', 9001, ''FV'', ''990000000'', ?, ''Activo'', 900321457, NOW(), ''demo''),',
  ' (9002, 1, ''ven'', 9002, ''FV'', ''990000001'', ?, ''Anulado'', 830114562, NOW(), ''demo'')');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st USING @ventas_mes, @ventas_mes;
DEALLOCATE PREPARE ventas_st;

SET @ventas_sql = CONCAT(
  'INSERT INTO movctb_det_', @ventas_anio,
  ' (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_concepto, lmov_debito,',
  ' lmov_credito, lmov_tiplin, lmov_orden, crea_usuario) VALUES',
  ' (9001, 9001, ''130505'', 900321457, ''BOGOT'', ''20'', ''FACTURA FV 990000000'', 72233, 0,',
  '  ''CXC'', 1, ''demo''),',
  ' (9002, 9001, ''413595'', 900321457, ''BOGOT'', ''20'', ''FACTURA FV 990000000'', 0, 60700,',
  '  ''ST'', 2, ''demo''),',
  ' (9003, 9001, ''240805'', 900321457, ''BOGOT'', ''20'', ''FACTURA FV 990000000'', 0, 11533,',
  '  ''IV'', 3, ''demo''),',
  ' (9004, 9001, ''613595'', 900321457, ''BOGOT'', ''20'', ''FACTURA FV 990000000'', 41500, 0,',
  '  ''CS'', 4, ''demo''),',
  ' (9005, 9001, ''143505'', 900321457, ''BOGOT'', ''20'', ''FACTURA FV 990000000'', 0, 41500,',
  '  ''IN'', 5, ''demo''),',
  ' (9006, 9002, ''130505'', 830114562, ''BOGOT'', ''20'', ''FACTURA FV 990000001'', 22575, 0,',
  '  ''CXC'', 1, ''demo''),',
  ' (9007, 9002, ''413595'', 830114562, ''BOGOT'', ''20'', ''FACTURA FV 990000001'', 0, 21500,',
  '  ''ST'', 2, ''demo''),',
  ' (9008, 9002, ''240805'', 830114562, ''BOGOT'', ''20'', ''FACTURA FV 990000001'', 0, 1075,',
  '  ''IV'', 3, ''demo'')');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st;
DEALLOCATE PREPARE ventas_st;

-- The receivable's control document: the invoice, due in the customer's 30 days.
SET @ventas_sql = CONCAT(
  'INSERT INTO movctb_doc_', @ventas_anio,
  ' (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, ldoc_fecemi) VALUES',
  ' (9001, 9001, ''FV'', ''990000000'', ? + INTERVAL 30 DAY, ?),',
  ' (9002, 9006, ''FV'', ''990000001'', ?, ?)');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st USING @ventas_mes, @ventas_mes, @ventas_mes, @ventas_mes;
DEALLOCATE PREPARE ventas_st;

-- The invoices' numbers in the registry of invoice numbers.
INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, fac_fec, fac_zona,
                                 fac_vendedor, fac_suc, fac_cen)
VALUES (1, @ventas_anio, 9001, 'FV', '990000000', @ventas_mes, 'NORTE', 80234561, 'BOGOT', '20'),
       (1, @ventas_anio, 9002, 'FV', '990000001', @ventas_mes, 'SUR', 0, 'BOGOT', '20');
UPDATE movinv_rel_facturas SET ffac = fac_fec WHERE ffac IS NULL;

-- Every numbered type goes on after the numbers the demo used.
SET @ventas_sql = CONCAT(
  'UPDATE mae_comprobantes t',
  '  JOIN (SELECT mov_tipo AS tipo, MAX(CAST(mov_num AS UNSIGNED)) AS ultimo FROM movctb_cab_',
  @ventas_anio, ' WHERE empresa = 1 GROUP BY mov_tipo',
  '        UNION ALL SELECT cab_tip, MAX(CAST(cab_num AS UNSIGNED)) FROM movinv_cab_',
  @ventas_anio, ' WHERE empresa = 1 GROUP BY cab_tip) u ON u.tipo = t.com_cod',
  '   SET t.com_prox = GREATEST(t.com_prox, u.ultimo + 1)',
  ' WHERE t.empresa = 1');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st;
DEALLOCATE PREPARE ventas_st;
