-- Sales of the demo company this month: voucher types of the five classes of
-- the sales browser, an invoice with its lines, a voided invoice and a
-- delivery note. Runs again without doubling anything.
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
