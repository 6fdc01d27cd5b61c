-- Last year's books of the demo company, so that the year joins the one
-- before it: its chart (this year's, as the company had it), its opening on
-- January 1 and a month's sales and services on the 28th of each month. Its
-- final balances are this year's opening (db/demo/movimientos.sql): the bank
-- ends at 50,000,000, the payables at 36,000,000 a supplier, and the year's
-- profit of 4,000,000 (sales 20,000,000, services 16,000,000) goes to 360505.
-- "Cierre de Año Contable" for last year, early in this one, then shows the
-- year's figures and writes the same opening again. The company numbers its
-- general vouchers anew each year: last year's CG 1 to 12 leave this year's
-- counter as it is. Named to load after every file that adds accounts to
-- this year's chart, and before the NIIF books, which copy this year only.
SET @ant_anio = YEAR(CURDATE()) - 1;
CALL sp_crear_tablas_anio(@ant_anio);

-- The chart copied whole (the row id is invisible: SELECT * leaves it out),
-- but for its NIIF counterparts: the NIIF books (company 2) begin this year.
CREATE TEMPORARY TABLE ant_puc SELECT * FROM mae_puc WHERE empresa = 1 AND puc_ano = @ant_anio + 1;
UPDATE ant_puc SET puc_ano = @ant_anio, puc_ctbnalniif = '', crea_usuario = 'demo',
                   crea_fecha = NOW();
INSERT IGNORE INTO mae_puc SELECT * FROM ant_puc;
DROP TEMPORARY TABLE ant_puc;

-- The year's vouchers: the opening (as the closing before it wrote it) and
-- one general voucher a month. Their numbers move the general type's counter
-- as any header does; the company started it again at 1 this year.
SELECT prox INTO @ant_cg FROM sys_numeracion WHERE empresa = 1 AND com_cod = 'CG';
EXECUTE IMMEDIATE CONCAT(
  'INSERT INTO movctb_cab_', @ant_anio,
  ' (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado, mov_origen, mov_ter_id, crea_usuario,',
  '  crea_fecha)',
  ' WITH RECURSIVE n AS (SELECT 0 AS m UNION ALL SELECT m + 1 FROM n WHERE m < 12)',
  ' SELECT 70000 + m, 1, IF(m = 0, ''AP'', ''CG''), IF(m = 0, 1, m),',
  '        IF(m = 0, MAKEDATE(', @ant_anio, ', 1), MAKEDATE(', @ant_anio, ', 1)',
  '           + INTERVAL (m - 1) MONTH + INTERVAL 27 DAY),',
  '        ''Activo'', IF(m = 0, ''saldo'', ''conta''), 0, ''demo'', NOW() FROM n');

-- The opening: bank, inventory, cash and the customer's debt against the
-- capital and the two suppliers. A month: its sales into the bank
-- (1,600,000 to October, 2,000,000 in November and December) and the
-- services one supplier bills on credit (1,200,000 to October, 2,000,000
-- after), the suppliers taking the months in turn.
EXECUTE IMMEDIATE CONCAT(
  'INSERT INTO movctb_det_', @ant_anio,
  ' (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_proy, lmov_concepto,',
  '  lmov_debito, lmov_credito, lmov_orden, lmov_tiplin, crea_usuario, crea_fecha)',
  ' SELECT c.id,',
  '   IF(c.mov_tipo = ''AP'',',
  '      ELT(l.k, ''111005'', ''143505'', ''310505'', ''110505'', ''130505'', ''220505'', ''220505''),',
  '      ELT(l.k, ''111005'', ''413595'', ''513505'', ''220505'')),',
  '   IF(c.mov_tipo = ''AP'', ELT(l.k, 0, 0, 0, 0, 52413987, 830114562, 901245873),',
  '      IF(l.k <= 2, 0, IF(c.mov_num % 2 = 1, 830114562, 901245873))),',
  '   ''BOGOT'', ''30'', '''',',
  '   IF(c.mov_tipo = ''AP'', ''SALDOS INICIALES'',',
  '      CONCAT(IF(l.k <= 2, ''VENTAS DEL MES '', ''SERVICIOS DEL MES ''), c.mov_num)),',
  '   IF(c.mov_tipo = ''AP'', ELT(l.k, 30000000, 20000000, 0, 5000000, 36000000, 0, 0),',
  '      ELT(l.k, IF(c.mov_num <= 10, 1600000, 2000000), 0,',
  '          IF(c.mov_num <= 10, 1200000, 2000000), 0)),',
  '   IF(c.mov_tipo = ''AP'', ELT(l.k, 0, 0, 35000000, 0, 0, 28000000, 28000000),',
  '      ELT(l.k, 0, IF(c.mov_num <= 10, 1600000, 2000000), 0,',
  '          IF(c.mov_num <= 10, 1200000, 2000000))),',
  '   l.k, '''', ''demo'', NOW()',
  '  FROM movctb_cab_', @ant_anio, ' c',
  '  JOIN (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4',
  '        UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7) l',
  '    ON l.k <= IF(c.mov_tipo = ''AP'', 7, 4)',
  ' WHERE c.empresa = 1 AND c.crea_usuario = ''demo''');

UPDATE sys_numeracion SET prox = @ant_cg WHERE empresa = 1 AND com_cod = 'CG';
UPDATE mae_comprobantes SET com_prox = @ant_cg WHERE empresa = 1 AND com_cod = 'CG';
