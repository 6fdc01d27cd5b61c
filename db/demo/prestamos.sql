-- Credits of the demo company this year: a shareholders' policy, three
-- credits to two known debtors (two active, one paid) with their monthly
-- instalments, the motorcycle each one is secured with, and the posted
-- voucher of each disbursement (receivable against cash, type CR). Dates
-- from the year's start, never after today. Written once with the rest of
-- the demo; the type's counter then goes past the numbers used here.
-- Credits 1 to 3 are these; number 4 is the instalments demo's (movimientos_cuotas.sql).
SET @cred_anio = YEAR(CURDATE());
SET @cred_dia = MAKEDATE(@cred_anio, 1);

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla,
                              com_prox, com_plantilla)
VALUES (1, 'CR', 'DESEMBOLSO DE CRÉDITO', 1, 'M', 1, 4, 'COMCTB');

INSERT INTO cred_pol_cab (pol_id, empresa, pol_nom) VALUES (1, 1, 'ACCIONISTAS FUNDADORES');

INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_codeudor1, cred_accionista,
                               cred_valor, cred_valcred, cred_fecha, cred_cuotas, cred_tasa,
                               cred_estado, cred_user, cred_ctbid)
VALUES (1, 1, 52413987, 80234561, 1, 6000000, 6000000,
        DATE_FORMAT(LEAST(@cred_dia + INTERVAL 9 DAY, CURDATE()), '%Y/%m/%d'), 6, 1.5, 'A',
        'demo', 95001),
       (2, 1, 80234561, 0, 0, 3600000, 3600000,
        DATE_FORMAT(LEAST(@cred_dia + INTERVAL 30 DAY, CURDATE()), '%Y/%m/%d'), 4, 1.8, 'A',
        'demo', 95002),
       (3, 1, 52413987, 0, 1, 1200000, 1200000,
        DATE_FORMAT(LEAST(@cred_dia + INTERVAL 3 DAY, CURDATE()), '%Y/%m/%d'), 2, 1.5, 'P',
        'demo', 95003);

-- Equal capital each month, interest on the balance before the instalment.
INSERT INTO cred_creditos_det (cred_id, cred_cuota, cred_valcta, cred_feccta, cred_sa, cred_cap,
                               cred_int, cred_sf, cred_acucap, cred_acuint, cred_acupag)
WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 6)
SELECT c.id1, n.i,
       ROUND(c.cred_valcred / c.cred_cuotas
             + (c.cred_valcred - c.cred_valcred / c.cred_cuotas * (n.i - 1)) * c.cred_tasa / 100),
       DATE_FORMAT(STR_TO_DATE(c.cred_fecha, '%Y/%m/%d') + INTERVAL n.i MONTH, '%Y/%m/%d'),
       ROUND(c.cred_valcred - c.cred_valcred / c.cred_cuotas * (n.i - 1)),
       ROUND(c.cred_valcred / c.cred_cuotas),
       ROUND((c.cred_valcred - c.cred_valcred / c.cred_cuotas * (n.i - 1)) * c.cred_tasa / 100),
       ROUND(c.cred_valcred - c.cred_valcred / c.cred_cuotas * n.i),
       IF(c.cred_estado = 'P', ROUND(c.cred_valcred / c.cred_cuotas * n.i), 0), 0, 0
  FROM cred_creditos_cab c JOIN n ON n.i <= c.cred_cuotas
 WHERE c.empresa = 1 AND c.id1 <= 3;

INSERT INTO cred_creditos_gar (cred_id, gar_prod, gar_marca, gar_linea, gar_serie, gar_motor,
                               gar_chasis, gar_color, gar_anom, gar_placa, gar_proveedor)
VALUES (1, 'MOTOCICLETA', 'YAMAHA', 'FZ 2.0', 'S-88120', 'E3R1E-204551', '9FKRG2510P2004551',
        'AZUL', @cred_anio, 'ABC12F', 'MOTOS Y REPUESTOS LA 14 S.A.S.'),
       (2, 'MOTOCICLETA', 'HONDA', 'CB 125F', 'S-77001', 'JC91E-103344', '9C2JC9100P3103344',
        'NEGRO', @cred_anio, 'XYZ34G', 'HONDA BOGOTÁ MOTOS S.A.'),
       (3, 'MOTOCICLETA', 'SUZUKI', 'GN 125', 'S-51200', 'F4A1-88120', '9FSBC41A0P1088120', 'ROJO',
        @cred_anio - 1, 'DEF56H', 'MOTOS Y REPUESTOS LA 14 S.A.S.');

-- Each disbursement's voucher: the receivable from the debtor against cash.
SET @cred_sql = CONCAT(
  'INSERT INTO movctb_cab_', @cred_anio,
  ' (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, mov_estado, mov_ter_id,',
  '  mov_concepto, crea_usuario, crea_fecha)',
  ' SELECT c.cred_ctbid, 1, ''cred'', c.id1, ''CR'', c.id1, STR_TO_DATE(c.cred_fecha, ''%Y/%m/%d''),',
  '        ''Activo'', c.cred_deudor, CONCAT(''DESEMBOLSO CRÉDITO '', c.id1), ''demo'', NOW()',
  '   FROM cred_creditos_cab c WHERE c.empresa = 1 AND c.id1 <= 3');
PREPARE cred_st FROM @cred_sql;
EXECUTE cred_st;
DEALLOCATE PREPARE cred_st;

SET @cred_sql = CONCAT(
  'INSERT INTO movctb_det_', @cred_anio,
  ' (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_concepto, lmov_debito, lmov_credito,',
  '  lmov_orden, crea_usuario, crea_fecha)',
  ' SELECT c.cred_ctbid, IF(l.k = 1, ''130505'', ''111005''), IF(l.k = 1, c.cred_deudor, 0),',
  '        ''BOGOT'', ''10'', CONCAT(''DESEMBOLSO CRÉDITO '', c.id1),',
  '        IF(l.k = 1, c.cred_valcred, 0), IF(l.k = 2, c.cred_valcred, 0), l.k, ''demo'', NOW()',
  '   FROM cred_creditos_cab c JOIN (SELECT 1 AS k UNION ALL SELECT 2) l',
  '  WHERE c.empresa = 1 AND c.id1 <= 3');
PREPARE cred_st FROM @cred_sql;
EXECUTE cred_st;
DEALLOCATE PREPARE cred_st;

-- The receivable line carries the credit as its document, due with the last instalment.
SET @cred_sql = CONCAT(
  'INSERT INTO movctb_doc_', @cred_anio, ' (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence,',
  '  ldoc_fecemi)',
  ' SELECT d.mov_id, d.lmov_id, ''CR'', c.id1,',
  '        STR_TO_DATE(c.cred_fecha, ''%Y/%m/%d'') + INTERVAL c.cred_cuotas MONTH,',
  '        STR_TO_DATE(c.cred_fecha, ''%Y/%m/%d'')',
  '   FROM cred_creditos_cab c JOIN movctb_det_', @cred_anio, ' d ON d.mov_id = c.cred_ctbid',
  '  WHERE c.empresa = 1 AND c.id1 <= 3 AND d.lmov_cta = ''130505''');
PREPARE cred_st FROM @cred_sql;
EXECUTE cred_st;
DEALLOCATE PREPARE cred_st;
