-- Sales of the demo company this month: voucher types of the five classes of
-- the sales browser, an invoice with its lines, its accounting voucher and its
-- registered number, a voided invoice with its voided voucher, and a delivery
-- note. Runs again without doubling anything.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc, com_rem)
VALUES (1, 'PD', 'PEDIDO DE CLIENTE', 1, 0),
       (1, 'RM', 'REMISIÓN DE MERCANCÍA', 0, 1);

CALL sp_crear_tablas_anio(YEAR(CURDATE()));

SET @ventas_mes = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SET @ventas_sql = CONCAT(
  'INSERT IGNORE INTO movinv_cab_', YEAR(CURDATE()),
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc,',
  ' crea_usuario, crea_fecha) VALUES',
  ' (9001, 1, ''FV'', ''1'', ?, ''09:15:00'', 900321457, ''Activo'', ''00001'', ''admin'', NOW()),',
  ' (9002, 1, ''FV'', ''2'', ?, ''10:40:00'', 830114562, ''Anulado'', ''00001'', ''admin'', NOW()),',
  ' (9003, 1, ''RM'', ''1'', ?, ''11:05:00'', 901245873, ''Activo'', ''00001'', ''admin'', NOW())');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st USING @ventas_mes, @ventas_mes, @ventas_mes;
DEALLOCATE PREPARE ventas_st;

SET @ventas_sql = CONCAT(
  'INSERT IGNORE INTO movinv_ven_', YEAR(CURDATE()),
  ' (ven_id, cab_id, ven_cod, ven_cantidad, ven_preuni, ven_total, ven_desc_val) VALUES',
  ' (9001, 9001, ''P001'', 2, 150000, 300000, 15000),',
  ' (9002, 9001, ''P002'', 1, 85000, 85000, 0),',
  ' (9003, 9002, ''P001'', 1, 150000, 150000, 0),',
  ' (9004, 9003, ''P002'', 4, 85000, 340000, 0)');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st;
DEALLOCATE PREPARE ventas_st;

-- The inventory lines the sale lines hang from, at 19% VAT, with their bases.
SET @ventas_sql = CONCAT(
  'INSERT IGNORE INTO movinv_det_', YEAR(CURDATE()),
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_poriva,',
  ' det_inciva) VALUES',
  ' (9001, 9001, ''P001'', 1, -2, 98000, -196000, 19, 0),',
  ' (9002, 9001, ''P002'', 1, -1, 52000, -52000, 19, 0),',
  ' (9003, 9002, ''P001'', 1, -1, 98000, -98000, 19, 0),',
  ' (9004, 9003, ''P002'', 1, -4, 52000, -208000, 19, 0)');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st;
DEALLOCATE PREPARE ventas_st;

SET @ventas_sql = CONCAT(
  'UPDATE movinv_ven_', YEAR(CURDATE()),
  ' SET det_id = ven_id, ven_baseimp = ven_total - ven_desc_val,',
  ' ven_iva_val = ROUND((ven_total - ven_desc_val) * 0.19, 2)',
  ' WHERE ven_id BETWEEN 9001 AND 9004 AND det_id = 0');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st;
DEALLOCATE PREPARE ventas_st;

-- The invoices' accounting vouchers, linked to their headers by origin: the
-- receivable with VAT, the income and the VAT; the voided invoice's voided.
SET @ventas_sql = CONCAT(
  'INSERT IGNORE INTO movctb_cab_', YEAR(CURDATE()),
  ' (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, mov_estado,',
  ' crea_fecha, crea_usuario) VALUES',
  ' (9001, 1, ''ven'', 9001, ''FV'', ''1'', ?, ''Activo'', NOW(), ''admin''),',
  ' (9002, 1, ''ven'', 9002, ''FV'', ''2'', ?, ''Anulado'', NOW(), ''admin'')');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st USING @ventas_mes, @ventas_mes;
DEALLOCATE PREPARE ventas_st;

SET @ventas_sql = CONCAT(
  'INSERT IGNORE INTO movctb_det_', YEAR(CURDATE()),
  ' (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, lmov_credito,',
  ' lmov_tiplin, lmov_orden) VALUES',
  ' (9001, 9001, ''130505'', 900321457, ''FACTURA FV 1'', 440300, 0, ''CxC'', 1),',
  ' (9002, 9001, ''413595'', 900321457, ''FACTURA FV 1'', 0, 370000, ''Ing'', 2),',
  ' (9003, 9001, ''240805'', 900321457, ''FACTURA FV 1'', 0, 70300, ''Iva'', 3),',
  ' (9004, 9002, ''130505'', 830114562, ''FACTURA FV 2'', 178500, 0, ''CxC'', 1),',
  ' (9005, 9002, ''413595'', 830114562, ''FACTURA FV 2'', 0, 150000, ''Ing'', 2),',
  ' (9006, 9002, ''240805'', 830114562, ''FACTURA FV 2'', 0, 28500, ''Iva'', 3)');
PREPARE ventas_st FROM @ventas_sql;
EXECUTE ventas_st;
DEALLOCATE PREPARE ventas_st;

-- The invoice's number in the registry of invoice numbers.
INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, fac_fec)
SELECT 1, YEAR(CURDATE()), 9001, 'FV', '1', @ventas_mes FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM movinv_rel_facturas WHERE empresa = 1 AND tfac = 'FV'
                                                      AND nfac = '1');
