-- A granted credit of the demo company that a cash receipt can collect: the
-- customer GÓMEZ RESTREPO MARÍA FERNANDA owes three instalments of 1,000,000
-- of capital each, caused on January 1 on the credits account 130510 as the
-- control documents "CR <credit>-1" to "-3". The first fell due 45 days ago
-- and had 30,000 of its interest paid, the second 15 days ago, the third
-- falls due in 15 days. The receipt's interest accounts (current, late and
-- deferred) come with it, and the voucher type CC that causes credits.
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                            puc_ter, puc_doc)
SELECT 1, YEAR(CURDATE()), RPAD(c.cod, 20, '0'), RPAD(c.niveles, 20, '0'), c.nom,
       IF(CHAR_LENGTH(c.cod) >= 6, 'Aux', 'May'), c.nat, IF(LEFT(c.cod, 1) <= '3', 'Bal', 'GyP'),
       c.ter, c.doc
  FROM (SELECT '130510' cod, '1122' niveles, 'CRÉDITOS A CLIENTES' nom, 'Deb' nat, 1 ter, 1 doc
        UNION ALL SELECT '27', '11', 'DIFERIDOS', 'Cre', 0, 0
        UNION ALL SELECT '2705', '112', 'INGRESOS RECIBIDOS POR ANTICIPADO', 'Cre', 0, 0
        UNION ALL SELECT '270505', '1122', 'INTERESES DIFERIDOS', 'Cre', 1, 0
        UNION ALL SELECT '42', '11', 'NO OPERACIONALES', 'Cre', 0, 0
        UNION ALL SELECT '4210', '112', 'FINANCIEROS', 'Cre', 0, 0
        UNION ALL SELECT '421005', '1122', 'INTERESES DE FINANCIACIÓN', 'Cre', 1, 0
        UNION ALL SELECT '421010', '1122', 'INTERESES DE MORA', 'Cre', 1, 0) c;
UPDATE mae_puc SET puc_tipo_interes = 1
 WHERE empresa = 1 AND puc_ano = YEAR(CURDATE()) AND puc_cod = RPAD('421005', 20, '0');
UPDATE mae_puc SET puc_tipo_interesm = 1
 WHERE empresa = 1 AND puc_ano = YEAR(CURDATE()) AND puc_cod = RPAD('421010', 20, '0');
UPDATE mae_puc SET puc_tipo_interesd = 1
 WHERE empresa = 1 AND puc_ano = YEAR(CURDATE()) AND puc_cod = RPAD('270505', 20, '0');

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla,
                                     com_prox, com_plantilla)
VALUES (1, 'CC', 'CAUSACIÓN DE CRÉDITOS', 1, 'M', 1, 1, 'COMCTB');

-- Number 4: the credits of the loans' demo (prestamos.sql, after this file) are 1 to 3.
INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_mora, cred_tasa, cred_valor,
                               cred_valcred, cred_fecha, cred_cuotas, cred_user)
VALUES (4, 1, 52413987, 2.5, 1.8, 3000000, 3000000, DATE_FORMAT(MAKEDATE(YEAR(CURDATE()), 1), '%Y/%m/%d'),
        3, 'demo');
SET @cuotas_credito = 4;
INSERT INTO cred_creditos_det (cred_id, cred_cuota, cred_valcta, cred_feccta, cred_cap, cred_int)
VALUES (@cuotas_credito, 1, 1050000, DATE_FORMAT(CURDATE() - INTERVAL 45 DAY, '%Y/%m/%d'), 1000000, 50000),
       (@cuotas_credito, 2, 1040000, DATE_FORMAT(CURDATE() - INTERVAL 15 DAY, '%Y/%m/%d'), 1000000, 40000),
       (@cuotas_credito, 3, 1030000, DATE_FORMAT(CURDATE() + INTERVAL 15 DAY, '%Y/%m/%d'), 1000000, 30000);

-- The causation: each instalment owed against the cash lent and the interest
-- not earned yet; then a receipt of part of the first one's interest.
SET @cuotas_anio = YEAR(CURDATE());
SET @cuotas_sql = CONCAT(
  'INSERT INTO movctb_cab_', @cuotas_anio,
  ' (empresa, mov_tipo, mov_num, mov_fec, mov_estado, crea_usuario, crea_fecha)',
  ' VALUES (1, ''CC'', ''1'', MAKEDATE(?, 1), ''Activo'', ''demo'', NOW())');
PREPARE cuotas_st FROM @cuotas_sql;
EXECUTE cuotas_st USING @cuotas_anio;
DEALLOCATE PREPARE cuotas_st;
SET @cuotas_causa = LAST_INSERT_ID();
SET @cuotas_sql = CONCAT(
  'INSERT INTO movctb_cab_', @cuotas_anio,
  ' (empresa, mov_tipo, mov_num, mov_fec, mov_estado, crea_usuario, crea_fecha)',
  ' VALUES (1, ''CC'', ''2'', MAKEDATE(?, 1), ''Activo'', ''demo'', NOW())');
PREPARE cuotas_st FROM @cuotas_sql;
EXECUTE cuotas_st USING @cuotas_anio;
DEALLOCATE PREPARE cuotas_st;
SET @cuotas_pago = LAST_INSERT_ID();

SET @cuotas_sql = CONCAT(
  'INSERT INTO movctb_det_', @cuotas_anio,
  ' (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_concepto, lmov_debito, lmov_credito, lmov_orden,',
  '  crea_usuario, crea_fecha)',
  ' SELECT ?, ''130510'', 52413987, ''BOGOT'', CONCAT(''CUOTA '', d.cred_cuota, '' CRÉDITO '', ?),',
  '        d.cred_cap + d.cred_int, 0, d.cred_cuota, ''demo'', NOW()',
  '   FROM cred_creditos_det d WHERE d.cred_id = ?',
  ' UNION ALL SELECT ?, ''110505'', 0, ''BOGOT'', ''DESEMBOLSO CRÉDITO'', 0, 3000000, 4, ''demo'', NOW()',
  ' UNION ALL SELECT ?, ''270505'', 52413987, ''BOGOT'', ''INTERESES POR CAUSAR'', 0, 120000, 5,',
  '        ''demo'', NOW()',
  ' UNION ALL SELECT ?, ''110505'', 0, ''BOGOT'', ''ABONO INTERESES CUOTA 1'', 30000, 0, 1, ''demo'',',
  '        NOW()',
  ' UNION ALL SELECT ?, ''130510'', 52413987, ''BOGOT'', ''ABONO INTERESES CUOTA 1'', 0, 30000, 2,',
  '        ''demo'', NOW()');
PREPARE cuotas_st FROM @cuotas_sql;
EXECUTE cuotas_st USING @cuotas_causa, @cuotas_credito, @cuotas_credito, @cuotas_causa,
                        @cuotas_causa, @cuotas_pago, @cuotas_pago;
DEALLOCATE PREPARE cuotas_st;

-- Each line of the credits account carries its instalment as control document.
SET @cuotas_sql = CONCAT(
  'INSERT INTO movctb_doc_', @cuotas_anio, ' (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi,',
  ' ldoc_vence)',
  ' SELECT d.mov_id, d.lmov_id, ''CR'', CONCAT(?, ''-'', IF(d.mov_id = ?, d.lmov_orden, 1)),',
  '        MAKEDATE(?, 1), STR_TO_DATE(k.cred_feccta, ''%Y/%m/%d'')',
  '   FROM movctb_det_', @cuotas_anio, ' d',
  '   JOIN cred_creditos_det k ON k.cred_id = ? AND k.cred_cuota = IF(d.mov_id = ?, d.lmov_orden, 1)',
  '  WHERE d.mov_id IN (?, ?) AND d.lmov_cta = ''130510''');
PREPARE cuotas_st FROM @cuotas_sql;
EXECUTE cuotas_st USING @cuotas_credito, @cuotas_causa, @cuotas_anio, @cuotas_credito, @cuotas_causa,
                        @cuotas_causa, @cuotas_pago;
DEALLOCATE PREPARE cuotas_st;
