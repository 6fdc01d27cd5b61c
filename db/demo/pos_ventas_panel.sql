-- The accounting vouchers of the demo register's sales FP 2 and FP 3 of the
-- first day of the month (pos_ventas_reportes.sql; FP 1 has its own in
-- pos_ventas.sql), so that TeskalPOS's "Resumen de Facturación" shows each
-- sale's subtotal, VAT and receivable beside its payment forms; the other
-- invoicing reports ("Formas de Pago Facturación", "Ventas por Referencia",
-- "Utilidad en Ventas por Referencia") read the sales themselves. Each
-- voucher: the sale (ST) and its VAT (IV) credited, the receivable (CXC)
-- debited, to the register's walk-in customer; the NIIF books get their
-- copies with the demo's other vouchers (zniif_sincronizado.sql).
SET @pos_anio = YEAR(CURDATE());
SET @pos_fecha = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SET @pos_vcab_sql = CONCAT(
  'INSERT INTO movctb_cab_', @pos_anio,
  ' (empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_ter_id, mov_concepto, crea_fecha,',
  '  crea_usuario, modif_fecha, modif_usuario)',
  ' VALUES (1, ''pos'', ''FP'', ?, ?, 222222222222, ''CAJA01'', NOW(), ''demo'', NOW(), ''demo'')');
SET @pos_vdet_sql = CONCAT(
  'INSERT INTO movctb_det_', @pos_anio,
  ' (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_tiplin, lmov_concepto, lmov_debito,',
  '  lmov_credito, lmov_orden, crea_fecha, crea_usuario, modif_fecha, modif_usuario)',
  ' VALUES (?, ?, 222222222222, ''BOGOT'', ''20'', ?, ''CAJA01'', ?, ?, ?, NOW(), ''demo'', NOW(),',
  '  ''demo'')');

-- FP 2: 2,000 and 380 of VAT, collected in cash.
PREPARE pos_st FROM @pos_vcab_sql;
EXECUTE pos_st USING '2', @pos_fecha;
DEALLOCATE PREPARE pos_st;
SET @pos_mov = LAST_INSERT_ID();
PREPARE pos_st FROM @pos_vdet_sql;
EXECUTE pos_st USING @pos_mov, '110505', 'CXC', 2380, 0, 1;
EXECUTE pos_st USING @pos_mov, '413595', 'ST', 0, 2000, 2;
EXECUTE pos_st USING @pos_mov, '240805', 'IV', 0, 380, 3;
DEALLOCATE PREPARE pos_st;

-- FP 3: 3,000 and 570 of VAT, collected by card.
PREPARE pos_st FROM @pos_vcab_sql;
EXECUTE pos_st USING '3', @pos_fecha;
DEALLOCATE PREPARE pos_st;
SET @pos_mov = LAST_INSERT_ID();
PREPARE pos_st FROM @pos_vdet_sql;
EXECUTE pos_st USING @pos_mov, '110510', 'CXC', 3570, 0, 1;
EXECUTE pos_st USING @pos_mov, '413595', 'ST', 0, 3000, 2;
EXECUTE pos_st USING @pos_mov, '240805', 'IV', 0, 570, 3;
DEALLOCATE PREPARE pos_st;
