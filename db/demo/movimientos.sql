-- Accounting vouchers of the demo company for this year up to today: the
-- opening on January 1, payments to suppliers and receipts from customers
-- every few days over cost centres and the project, an annulled voucher now
-- and then; and the opening stock of the warehouse. The receipts and the
-- payments are the treasury's (module rdc and cde, the payer or payee in the
-- header, the cash line 'pag' and the settled one 'det'), so that the
-- treasury lists show them. Written once, with the rest of the demo, into a
-- database without documents; each type's counter then goes past the
-- numbers used here, so the next voucher a person saves takes the next
-- number. The year's monthly totals follow from their triggers.
CALL sp_crear_tablas_anio(YEAR(CURDATE()));
SET @mov_anio = YEAR(CURDATE());
SET @mov_sql = CONCAT(
  'INSERT INTO movctb_cab_', @mov_anio,
  ' (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado, mov_origen, mov_ter_id, crea_usuario,',
  '  crea_fecha)',
  ' WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 182)',
  ' SELECT 80000 + i, 1, IF(i = 0, ''AP'', IF(i % 3 = 0, ''RC'', ''CE'')),',
  '        IF(i = 0, 1, IF(i % 3 = 0, i DIV 3, i - i DIV 3)),',
  '        MAKEDATE(?, 1) + INTERVAL (i * 2) DAY, IF(i % 37 = 36, ''Anulado'', ''Activo''),',
  '        IF(i = 0, ''saldo'', IF(i % 3 = 0, ''rdc'', ''cde'')),',
  '        IF(i = 0, 0, IF(i % 3 = 0, ELT(1 + (80000 + i) % 3, 900321457, 860512347, 52413987),',
  '                        ELT(1 + (80000 + i) % 2, 830114562, 901245873))),',
  '        ''demo'', NOW()',
  '   FROM n WHERE MAKEDATE(?, 1) + INTERVAL (i * 2) DAY <= CURDATE()',
  '    AND YEAR(MAKEDATE(?, 1) + INTERVAL (i * 2) DAY) = ?');
PREPARE mov_st FROM @mov_sql;
EXECUTE mov_st USING @mov_anio, @mov_anio, @mov_anio, @mov_anio;
DEALLOCATE PREPARE mov_st;

-- Two lines a voucher, amounts from the voucher's id. The opening holds what
-- a company brings from its last year: bank, inventory and cash, what the
-- customer of the receipts owes and what the year's payments settle with the
-- two suppliers, so neither the receivable nor the payable turns round
-- however far into the year the demo is written (the receipts of a whole
-- year come to 33,330,000; the payments to 33,234,000 and 33,097,000); and
-- the capital and last year's profit. It is the opening last year's closing
-- gives (db/demo/yanio_anterior.sql writes that year): origin 'saldo', the
-- profit on the company's tax id without branch or centre, so closing last
-- year again replaces it with the same figures.
SET @mov_sql = CONCAT(
  'INSERT INTO movctb_det_', @mov_anio,
  ' (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_proy, lmov_concepto,',
  '  lmov_debito, lmov_credito, lmov_orden, lmov_tiplin, crea_usuario, crea_fecha)',
  ' SELECT c.id, ',
  '   CASE WHEN c.mov_tipo = ''AP'' THEN',
  '          ELT(l.k, ''111005'', ''143505'', ''310505'', ''110505'', ''130505'', ''220505'', ''220505'',',
  '              ''360505'')',
  '        WHEN c.mov_tipo = ''CE'' THEN ELT(l.k, ''220505'', ''111005'')',
  '        ELSE ELT(l.k, ''111005'', ''130505'') END,',
  '   IF(c.mov_tipo = ''AP'', ELT(l.k, 0, 0, 0, 0, 52413987, 830114562, 901245873,',
  '                               (SELECT nit FROM empresas WHERE cod = 1)),',
  '   IF(l.k = IF(c.mov_tipo = ''CE'', 2, 1), 0,',
  '      IF(c.mov_tipo = ''CE'', ELT(1 + c.id % 2, 830114562, 901245873),',
  '         ELT(1 + c.id % 3, 900321457, 860512347, 52413987)))),',
  '   IF(l.k = 8, '''', ''BOGOT''), IF(l.k = 8, '''', ELT(1 + c.id % 3, ''10'', ''20'', ''30'')),',
  '   IF(c.id % 4 = 0 AND l.k < 8, ''P001'', ''''),',
  '   CASE c.mov_tipo WHEN ''AP'' THEN ''SALDOS INICIALES''',
  '        WHEN ''CE'' THEN CONCAT(''PAGO FACTURA PROVEEDOR '', c.mov_num)',
  '        ELSE CONCAT(''RECAUDO CARTERA '', c.mov_num) END,',
  '   CASE WHEN c.mov_tipo = ''AP'' THEN ELT(l.k, 50000000, 20000000, 0, 5000000, 36000000, 0, 0, 0)',
  '        WHEN l.k = 1 THEN ((c.id * 137) % 900 + 100) * 1000 ELSE 0 END,',
  '   CASE WHEN c.mov_tipo = ''AP'' THEN ELT(l.k, 0, 0, 35000000, 0, 0, 36000000, 36000000, 4000000)',
  '        WHEN l.k = 2 THEN ((c.id * 137) % 900 + 100) * 1000 ELSE 0 END,',
  '   l.k,',
  '   CASE WHEN c.mov_tipo = ''AP'' THEN ''''',
  '        WHEN l.k = IF(c.mov_tipo = ''CE'', 2, 1) THEN ''pag'' ELSE ''det'' END,',
  '   ''demo'', NOW()',
  '  FROM movctb_cab_', @mov_anio, ' c',
  '  JOIN (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4',
  '        UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8) l',
  '    ON l.k <= IF(c.mov_tipo = ''AP'', 8, 2)',
  ' WHERE c.crea_usuario = ''demo''');
PREPARE mov_st FROM @mov_sql;
EXECUTE mov_st;
DEALLOCATE PREPARE mov_st;

-- The opening stock: an entry into the warehouse on January 1 at each
-- product's cost.
SET @mov_sql = CONCAT(
  'INSERT INTO movinv_cab_', @mov_anio,
  ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_comenta,',
  '  crea_usuario, crea_fecha)',
  ' VALUES (1, ''EA'', ''1'', MAKEDATE(?, 1), ''08:00:00'', 0, ''Activo'', ''BOGOT'',',
  '         ''INVENTARIO INICIAL'', ''demo'', NOW())');
PREPARE mov_st FROM @mov_sql;
EXECUTE mov_st USING @mov_anio;
DEALLOCATE PREPARE mov_st;
SET @mov_entrada = LAST_INSERT_ID();
SET @mov_sql = CONCAT(
  'INSERT INTO movinv_det_', @mov_anio,
  ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total)',
  ' SELECT ?, art_codigo, 1, 200, art_costo, 200 * art_costo FROM mae_productos',
  '  WHERE empresa = 1 ORDER BY art_codigo');
PREPARE mov_st FROM @mov_sql;
EXECUTE mov_st USING @mov_entrada;
DEALLOCATE PREPARE mov_st;
