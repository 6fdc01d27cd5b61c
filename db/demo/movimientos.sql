-- Accounting vouchers of the demo company for this year up to today: the
-- opening on January 1, payments to suppliers and receipts from customers
-- every few days over cost centres and the project, an annulled voucher now
-- and then. Fixed ids, so it runs again without doubling anything; the year's
-- monthly totals follow from their triggers.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov)
VALUES (1, 'AP', 'COMPROBANTE DE APERTURA', 1, 'S'),
       (1, 'CE', 'COMPROBANTE DE EGRESO', 1, 'M'),
       (1, 'RC', 'RECIBO DE CAJA', 1, 'M');

CALL sp_crear_tablas_anio(YEAR(CURDATE()));

SET @mov_anio = YEAR(CURDATE());
SET @mov_sql = CONCAT(
  'INSERT IGNORE INTO movctb_cab_', @mov_anio,
  ' (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado, crea_usuario, crea_fecha)',
  ' WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 182)',
  ' SELECT 80000 + i, 1, IF(i = 0, ''AP'', IF(i % 3 = 0, ''RC'', ''CE'')), i,',
  '        MAKEDATE(?, 1) + INTERVAL (i * 2) DAY, IF(i % 37 = 36, ''Anulado'', ''Activo''),',
  '        ''admin'', NOW()',
  '   FROM n WHERE MAKEDATE(?, 1) + INTERVAL (i * 2) DAY <= CURDATE()',
  '    AND YEAR(MAKEDATE(?, 1) + INTERVAL (i * 2) DAY) = ?');
PREPARE mov_st FROM @mov_sql;
EXECUTE mov_st USING @mov_anio, @mov_anio, @mov_anio, @mov_anio;
DEALLOCATE PREPARE mov_st;

-- Two lines a voucher (three for the opening), amounts from the voucher's number.
SET @mov_sql = CONCAT(
  'INSERT IGNORE INTO movctb_det_', @mov_anio,
  ' (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_proy, lmov_concepto,',
  '  lmov_debito, lmov_credito, lmov_orden, crea_usuario, crea_fecha)',
  ' SELECT 80000 + c.id * 3 - 240000 + l.k, c.id, ',
  '   CASE WHEN c.mov_tipo = ''AP'' THEN ELT(l.k, ''111005'', ''143505'', ''31'')',
  '        WHEN c.mov_tipo = ''CE'' THEN ELT(l.k, ''220505'', ''111005'')',
  '        ELSE ELT(l.k, ''111005'', ''130505'') END,',
  '   IF(c.mov_tipo = ''AP'', 0, ELT(1 + c.id % 5, 900321457, 830114562, 901245873, 52413987,',
  '      80234561)),',
  '   ''00001'', ELT(1 + c.id % 3, ''10'', ''20'', ''30''), IF(c.id % 4 = 0, ''P001'', ''''),',
  '   CASE c.mov_tipo WHEN ''AP'' THEN ''SALDOS INICIALES''',
  '        WHEN ''CE'' THEN CONCAT(''PAGO FACTURA PROVEEDOR '', c.mov_num)',
  '        ELSE CONCAT(''RECAUDO CARTERA '', c.mov_num) END,',
  '   CASE WHEN c.mov_tipo = ''AP'' THEN ELT(l.k, 50000000, 20000000, 0)',
  '        WHEN l.k = 1 THEN ((c.id * 137) % 900 + 100) * 1000 ELSE 0 END,',
  '   CASE WHEN c.mov_tipo = ''AP'' THEN ELT(l.k, 0, 0, 70000000)',
  '        WHEN l.k = 2 THEN ((c.id * 137) % 900 + 100) * 1000 ELSE 0 END,',
  '   l.k, ''admin'', NOW()',
  '  FROM movctb_cab_', @mov_anio, ' c',
  '  JOIN (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3) l',
  '    ON l.k <= IF(c.mov_tipo = ''AP'', 3, 2)',
  ' WHERE c.id BETWEEN 80000 AND 80999');
PREPARE mov_st FROM @mov_sql;
EXECUTE mov_st;
DEALLOCATE PREPARE mov_st;

-- The self-numbered types go on after the numbers used above, so the first
-- voucher a person saves takes the next free number.
SET @mov_sql = CONCAT(
  'UPDATE mae_comprobantes t',
  '  JOIN (SELECT mov_tipo, MAX(CAST(mov_num AS UNSIGNED)) AS ultimo FROM movctb_cab_', @mov_anio,
  '         WHERE empresa = 1 AND id BETWEEN 80000 AND 80999 GROUP BY mov_tipo) u',
  '    ON u.mov_tipo = t.com_cod',
  '   SET t.com_prox = GREATEST(t.com_prox, u.ultimo + 1)',
  ' WHERE t.empresa = 1');
PREPARE mov_st FROM @mov_sql;
EXECUTE mov_st;
DEALLOCATE PREPARE mov_st;
