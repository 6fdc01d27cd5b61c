-- The demo register's day for TeskalPOS's treasury reports: the opening base
-- of CAJA01 on the first day of the month (the day of its sales,
-- pos_ventas.sql), and two cash receipts of that day, one paid in cash, by
-- card and by cheque, the other annulled, so that "Cierre de Caja" and
-- "Recibos de Caja" show every kind of row. The ageing and balance reports
-- read the receivables and payables of tesoreria_cartera.sql and
-- tesoreria_cxp.sql. Receipts numbered from the type's counter, which its
-- triggers move past the numbers used. Written once with the rest of the demo.
SET @pt_anio = YEAR(CURDATE());
SET @pt_fecha = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SELECT com_prox INTO @pt_rc FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'RC';

-- Only for a day before today: today's base is the cashier's, asked for when
-- the register opens.
INSERT INTO movpos_base (empresa, caja, base_fecha, base_valor, crea_usuario, crea_fecha)
SELECT 1, 'CAJA01', @pt_fecha, 200000, 'demo', NOW() FROM DUAL WHERE @pt_fecha < CURDATE();

SET @pt_cab = CONCAT(
  'INSERT INTO movctb_cab_', @pt_anio,
  ' (empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_ter_id, mov_concepto, mov_elaboro,',
  '  mov_estado, crea_usuario, crea_fecha)',
  ' VALUES (1, ''rdc'', ''RC'', ?, ?, 900321457, ?, ''ADMIN'', ?, ''demo'', NOW())');
SET @pt_det = CONCAT(
  'INSERT INTO movctb_det_', @pt_anio,
  ' (mov_id, lmov_orden, lmov_tiplin, lmov_cta, lmov_ter, lmov_suc, lmov_concepto, lmov_fpago,',
  '  lmov_debito, lmov_credito, crea_usuario, crea_fecha)',
  ' VALUES (?, ?, ?, ?, ?, ''BOGOT'', ?, ?, ?, ?, ''demo'', NOW())');

-- 350,000 paid at the register: 150,000 in cash, 80,000 by credit card and
-- 120,000 by cheque.
PREPARE pt_st FROM @pt_cab;
EXECUTE pt_st USING @pt_rc, @pt_fecha, 'ABONO EN CAJA', 'Activo';
DEALLOCATE PREPARE pt_st;
SET @pt_mov = LAST_INSERT_ID();
PREPARE pt_st FROM @pt_det;
EXECUTE pt_st USING @pt_mov, 1, 'det', '130505', 900321457, 'ABONO FACTURAS', 0, 0, 350000;
EXECUTE pt_st USING @pt_mov, 2, 'pag', '110505', 0, 'RECAUDO EN EFECTIVO', 10, 150000, 0;
EXECUTE pt_st USING @pt_mov, 3, 'pag', '110510', 0, 'TARJETA DE CRÉDITO', 48, 80000, 0;
EXECUTE pt_st USING @pt_mov, 4, 'pag', '111005', 0, 'CHEQUE BANCO POPULAR 8120', 20, 120000, 0;
DEALLOCATE PREPARE pt_st;

-- A receipt written by mistake and annulled: listed, not added.
PREPARE pt_st FROM @pt_cab;
EXECUTE pt_st USING @pt_rc + 1, @pt_fecha, 'RECIBO ANULADO', 'Anulado';
DEALLOCATE PREPARE pt_st;
SET @pt_mov = LAST_INSERT_ID();
PREPARE pt_st FROM @pt_det;
EXECUTE pt_st USING @pt_mov, 1, 'det', '130505', 900321457, 'ABONO FACTURAS', 0, 0, 50000;
EXECUTE pt_st USING @pt_mov, 2, 'pag', '110505', 0, 'RECAUDO EN EFECTIVO', 10, 50000, 0;
DEALLOCATE PREPARE pt_st;
