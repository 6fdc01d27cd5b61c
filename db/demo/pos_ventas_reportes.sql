-- Two more sales of the demo register's first day of the month, for its daily
-- fiscal report ("Comprobante Informe Diario Fiscal" of TeskalPOS's reports
-- form): FP 2, sodas paid in cash, and FP 3, crackers paid by credit card,
-- beside FP 1 paid with the gift voucher (pos_ventas.sql).
UPDATE mae_comprobantes SET com_prox = 4 WHERE empresa = 1 AND com_cod = 'FP' AND com_prox < 4;

SET @pos_anio = YEAR(CURDATE());
SET @pos_fecha = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SET @pos_cab_sql = CONCAT(
  'INSERT INTO movinv_cab_', @pos_anio,
  ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_cen, cab_zon,',
  '  cab_comenta, cab_token, crea_usuario, crea_fecha, modif_usuario, modif_fecha)',
  ' VALUES (1, ''FP'', ?, ?, ?, 222222222222, ''Activo'', ''BOGOT'', ''20'',',
  '  ''NORTE'', ''CAJA01'', ?, ''demo'', NOW(), ''demo'', NOW())');
SET @pos_det_sql = CONCAT(
  'INSERT INTO movinv_det_', @pos_anio,
  ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_codiva, det_poriva,',
  '  det_inciva, det_comenta, det_inv)',
  ' VALUES (?, ?, 1, ?, ?, ?, ''19'', 19, 0, ?, 1)');
SET @pos_ven_sql = CONCAT(
  'INSERT INTO movinv_ven_', @pos_anio,
  ' (cab_id, det_id, ven_cod, ven_cantidad, ven_preuni, ven_valuni, ven_valuni_mon, ven_total,',
  '  ven_total_mon, ven_baseimp, ven_iva_val, ven_concepto)',
  ' VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)');
SET @pos_fpg_sql = CONCAT(
  'INSERT INTO movinv_fpg_', @pos_anio,
  ' (cab_id, fpg_fpago, fpg_puc, fpg_tipo, fpg_dias, fpg_valor, fpg_descr, fpg_fecchq)',
  ' VALUES (?, ''Contado'', ?, ?, 0, ?, ?, ?)');

-- FP 2: two sodas at 1,000 before VAT, paid in cash.
PREPARE pos_st FROM @pos_cab_sql;
EXECUTE pos_st USING '2', @pos_fecha, '09:10:00', 'demo-venta-pos-2';
DEALLOCATE PREPARE pos_st;
SET @pos_cab = LAST_INSERT_ID();
PREPARE pos_st FROM @pos_det_sql;
EXECUTE pos_st USING @pos_cab, 'PV-001', -2, 700, -1400, 'GASEOSA COLA 400 ML';
DEALLOCATE PREPARE pos_st;
SET @pos_det = LAST_INSERT_ID();
PREPARE pos_st FROM @pos_ven_sql;
EXECUTE pos_st USING @pos_cab, @pos_det, 'PV-001', 2, 1000, 1000, 1000, 2000, 2000, 2000, 380,
  'GASEOSA COLA 400 ML';
DEALLOCATE PREPARE pos_st;
PREPARE pos_st FROM @pos_fpg_sql;
EXECUTE pos_st USING @pos_cab, '110505', 'Efectivo', 2380, '110505', @pos_fecha;
DEALLOCATE PREPARE pos_st;

-- FP 3: three packs of crackers at 1,000 before VAT, paid by credit card.
PREPARE pos_st FROM @pos_cab_sql;
EXECUTE pos_st USING '3', @pos_fecha, '10:25:00', 'demo-venta-pos-3';
DEALLOCATE PREPARE pos_st;
SET @pos_cab = LAST_INSERT_ID();
PREPARE pos_st FROM @pos_det_sql;
EXECUTE pos_st USING @pos_cab, 'PV-003', -3, 600, -1800, 'GALLETAS DE SAL X 6';
DEALLOCATE PREPARE pos_st;
SET @pos_det = LAST_INSERT_ID();
PREPARE pos_st FROM @pos_ven_sql;
EXECUTE pos_st USING @pos_cab, @pos_det, 'PV-003', 3, 1000, 1000, 1000, 3000, 3000, 3000, 570,
  'GALLETAS DE SAL X 6';
DEALLOCATE PREPARE pos_st;
PREPARE pos_st FROM @pos_fpg_sql;
EXECUTE pos_st USING @pos_cab, '110510', 'T. Crédito', 3570, '110510', @pos_fecha;
DEALLOCATE PREPARE pos_st;
