-- Open documents of a demo customer, for the balance finders of the voucher
-- and cash-receipt captures: three invoices of DISTRIBUIDORA EL PORVENIR
-- S.A.S. on the receivable 130505 at the start of this month (one overdue,
-- one due in 20 days, one in 45) and a credit note that pays part of the
-- second. Their types' counters go past them with the others' (ventas.sql).
SET @saldos_anio = YEAR(CURDATE());
SET @saldos_mes = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SET @saldos_sql = CONCAT(
  'INSERT INTO movctb_cab_', @saldos_anio,
  ' (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado, mov_ter_id, crea_usuario,',
  '  crea_fecha) VALUES',
  ' (9101, 1, ''FV'', ''1201'', ?, ''Activo'', 900321457, ''demo'', NOW()),',
  ' (9102, 1, ''FV'', ''1202'', ?, ''Activo'', 900321457, ''demo'', NOW()),',
  ' (9103, 1, ''FV'', ''1203'', ?, ''Activo'', 900321457, ''demo'', NOW()),',
  ' (9104, 1, ''NC'', ''1'', ?, ''Activo'', 900321457, ''demo'', NOW())');
PREPARE saldos_st FROM @saldos_sql;
EXECUTE saldos_st USING @saldos_mes, @saldos_mes, @saldos_mes, @saldos_mes;
DEALLOCATE PREPARE saldos_st;

SET @saldos_sql = CONCAT(
  'INSERT INTO movctb_det_', @saldos_anio,
  ' (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, lmov_credito, lmov_orden,',
  '  crea_usuario) VALUES',
  ' (9101, 9101, ''130505'', 900321457, ''FACTURA FV 1201'', 1500000, 0, 1, ''demo''),',
  ' (9102, 9101, ''413595'', 900321457, ''FACTURA FV 1201'', 0, 1500000, 2, ''demo''),',
  ' (9103, 9102, ''130505'', 900321457, ''FACTURA FV 1202'', 850000, 0, 1, ''demo''),',
  ' (9104, 9102, ''413595'', 900321457, ''FACTURA FV 1202'', 0, 850000, 2, ''demo''),',
  ' (9105, 9103, ''130505'', 900321457, ''FACTURA FV 1203'', 2340500, 0, 1, ''demo''),',
  ' (9106, 9103, ''413595'', 900321457, ''FACTURA FV 1203'', 0, 2340500, 2, ''demo''),',
  ' (9107, 9104, ''413595'', 900321457, ''DESCUENTO FACTURA FV 1202'', 350000, 0, 1, ''demo''),',
  ' (9108, 9104, ''130505'', 900321457, ''DESCUENTO FACTURA FV 1202'', 0, 350000, 2, ''demo'')');
PREPARE saldos_st FROM @saldos_sql;
EXECUTE saldos_st;
DEALLOCATE PREPARE saldos_st;

SET @saldos_sql = CONCAT(
  'INSERT INTO movctb_doc_', @saldos_anio,
  ' (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, ldoc_vence) VALUES',
  ' (9101, 9101, ''FV'', ''1201'', ? - INTERVAL 45 DAY, ? - INTERVAL 15 DAY),',
  ' (9102, 9103, ''FV'', ''1202'', ?, ? + INTERVAL 20 DAY),',
  ' (9103, 9105, ''FV'', ''1203'', ?, ? + INTERVAL 45 DAY),',
  ' (9104, 9108, ''FV'', ''1202'', ?, ? + INTERVAL 20 DAY)');
PREPARE saldos_st FROM @saldos_sql;
EXECUTE saldos_st USING @saldos_mes, @saldos_mes, @saldos_mes, @saldos_mes, @saldos_mes,
                        @saldos_mes, @saldos_mes, @saldos_mes;
DEALLOCATE PREPARE saldos_st;
