-- Two more sales of the demo register's first day of the month, for its daily
-- fiscal report ("Comprobante Informe Diario Fiscal" of TeskalPOS's reports
-- form): FP 2, sodas paid in cash, and FP 3, crackers paid by credit card,
-- beside FP 1 paid with the gift voucher (pos_ventas.sql). Each with its
-- accounting voucher of origin "pos" as a sale writes it, carrying the sale's
-- id: the payment debited, the sale (ST) and its VAT (IV) credited, the stock
-- out at its cost (IN, CS), a bank row on the payment line and the VAT's
-- base. TeskalPOS's "Resumen de Facturación" shows each sale's subtotal, VAT
-- and receivable from it, and the cost reconciliation finds each sale's cost
-- posted; the NIIF books get their copies with the demo's other vouchers
-- (zniif_sincronizado.sql).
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
SET @pos_vcab_sql = CONCAT(
  'INSERT INTO movctb_cab_', @pos_anio,
  ' (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, mov_ter_id, mov_concepto,',
  '  crea_fecha, crea_usuario, modif_fecha, modif_usuario)',
  ' VALUES (1, ''pos'', ?, ''FP'', ?, ?, 222222222222, ''CAJA01'', NOW(), ''demo'', NOW(),',
  '  ''demo'')');
SET @pos_vdet_sql = CONCAT(
  'INSERT INTO movctb_det_', @pos_anio,
  ' (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_tiplin, lmov_concepto, lmov_debito,',
  '  lmov_credito, lmov_orden, crea_fecha, crea_usuario, modif_fecha, modif_usuario)',
  ' VALUES (?, ?, 222222222222, ''BOGOT'', ''20'', ?, ''CAJA01'', ?, ?, ?, NOW(), ''demo'', NOW(),',
  '  ''demo'')');
SET @pos_vbco_sql = CONCAT(
  'INSERT INTO movctb_bco_', @pos_anio,
  ' (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec, lbco_beneficiario)',
  ' SELECT mov_id, lmov_id, ''FP'', ?, ?, REPEAT('' '', 100) FROM movctb_det_', @pos_anio,
  ' WHERE mov_id = ? AND lmov_orden = 1');
SET @pos_vbas_sql = CONCAT(
  'INSERT INTO movctb_bas_', @pos_anio, ' (mov_id, lmov_id, lbas_base, lbas_por)',
  ' SELECT mov_id, lmov_id, ?, 19 FROM movctb_det_', @pos_anio,
  ' WHERE mov_id = ? AND lmov_orden = 3');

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
PREPARE pos_st FROM @pos_vcab_sql;
EXECUTE pos_st USING @pos_cab, '2', @pos_fecha;
DEALLOCATE PREPARE pos_st;
SET @pos_mov = LAST_INSERT_ID();
PREPARE pos_st FROM @pos_vdet_sql;
EXECUTE pos_st USING @pos_mov, '110505', 'CXC', 2380, 0, 1;
EXECUTE pos_st USING @pos_mov, '413595', 'ST', 0, 2000, 2;
EXECUTE pos_st USING @pos_mov, '240805', 'IV', 0, 380, 3;
EXECUTE pos_st USING @pos_mov, '143505', 'IN', 0, 1400, 4;
EXECUTE pos_st USING @pos_mov, '613595', 'CS', 1400, 0, 5;
DEALLOCATE PREPARE pos_st;
PREPARE pos_st FROM @pos_vbco_sql;
EXECUTE pos_st USING '2', @pos_fecha, @pos_mov;
DEALLOCATE PREPARE pos_st;
PREPARE pos_st FROM @pos_vbas_sql;
EXECUTE pos_st USING 2000, @pos_mov;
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
PREPARE pos_st FROM @pos_vcab_sql;
EXECUTE pos_st USING @pos_cab, '3', @pos_fecha;
DEALLOCATE PREPARE pos_st;
SET @pos_mov = LAST_INSERT_ID();
PREPARE pos_st FROM @pos_vdet_sql;
EXECUTE pos_st USING @pos_mov, '110510', 'CXC', 3570, 0, 1;
EXECUTE pos_st USING @pos_mov, '413595', 'ST', 0, 3000, 2;
EXECUTE pos_st USING @pos_mov, '240805', 'IV', 0, 570, 3;
EXECUTE pos_st USING @pos_mov, '143505', 'IN', 0, 1800, 4;
EXECUTE pos_st USING @pos_mov, '613595', 'CS', 1800, 0, 5;
DEALLOCATE PREPARE pos_st;
PREPARE pos_st FROM @pos_vbco_sql;
EXECUTE pos_st USING '3', @pos_fecha, @pos_mov;
DEALLOCATE PREPARE pos_st;
PREPARE pos_st FROM @pos_vbas_sql;
EXECUTE pos_st USING 3000, @pos_mov;
DEALLOCATE PREPARE pos_st;
