-- Two cash receipts of the demo company paying instalments of credit 1
-- (policy "ACCIONISTAS FUNDADORES", whose shareholders prestamos_politicas.sql
-- gives), as the cash receipt writes them: each instalment on the
-- receivable against its control document "CRED 1-00N", the current
-- interest moved from the deferred account to income ("INT CORR <doc>"),
-- and for the second, paid ten days late, its late interest ("INTxMORA
-- <doc>"). The shareholders' movements report shows them. Dated on each
-- instalment's due day (ten days after for the second), never after today;
-- numbered from the type's counter, which the numbering's triggers move past
-- the numbers used. After prestamos.sql.
SET @pm_anio = YEAR(CURDATE());
SELECT com_prox INTO @pm_rc FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'RC';

SET @pm_sql = CONCAT(
  'INSERT INTO movctb_cab_', @pm_anio,
  ' (id, empresa, mov_tipo, mov_num, mov_fec, mov_ter_id, mov_concepto, mov_elaboro, mov_estado,',
  '  mov_origen, crea_usuario, crea_fecha)',
  ' SELECT 87600 + d.cred_cuota, 1, ''RC'', ? + d.cred_cuota - 1,',
  '        LEAST(CURDATE(), STR_TO_DATE(d.cred_feccta, ''%Y/%m/%d'')',
  '              + INTERVAL IF(d.cred_cuota = 2, 10, 0) DAY),',
  '        c.cred_deudor, CONCAT(''PAGO CUOTA '', d.cred_cuota, '' CRÉDITO 1''), ''ADMIN'',',
  '        ''Activo'', ''rdc'', ''demo'', NOW()',
  '   FROM cred_creditos_cab c JOIN cred_creditos_det d ON d.cred_id = c.id1',
  '  WHERE c.empresa = 1 AND c.id1 = 1 AND d.cred_cuota <= 2');
PREPARE pm_st FROM @pm_sql;
EXECUTE pm_st USING @pm_rc;
DEALLOCATE PREPARE pm_st;

-- Per receipt: the cash in, the instalment, the late interest (the second
-- only, 12,500), the interest earned and its deferred counterpart.
SET @pm_sql = CONCAT(
  'INSERT INTO movctb_det_', @pm_anio,
  ' (mov_id, lmov_orden, lmov_tiplin, lmov_cta, lmov_ter, lmov_suc, lmov_concepto, lmov_fpago,',
  '  lmov_debito, lmov_credito, crea_usuario, crea_fecha)',
  ' SELECT 87600 + d.cred_cuota, l.k, IF(l.k = 1, ''pag'', ''det''),',
  '        ELT(l.k, ''110505'', ''130505'', ''421010'', ''421005'', ''270505''),',
  '        IF(l.k = 1, 0, c.cred_deudor), ''BOGOT'',',
  '        IF(l.k = 1, ''RECAUDO EN EFECTIVO'',',
  '           CONCAT(ELT(l.k, '''', ''CUOTA'', ''INTxMORA'', ''INT CORR'', ''INT CORR''), '' '',',
  '                  RPAD(''CRED'', 5, '' ''), '' '', CONCAT(''1-00'', d.cred_cuota))),',
  '        IF(l.k = 1, 10, 0),',
  '        ELT(l.k, d.cred_valcta + IF(d.cred_cuota = 2, 12500, 0), 0, 0, 0, d.cred_int),',
  '        ELT(l.k, 0, d.cred_valcta, 12500, d.cred_int, 0), ''demo'', NOW()',
  '   FROM cred_creditos_cab c JOIN cred_creditos_det d ON d.cred_id = c.id1',
  '   JOIN (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4',
  '         UNION ALL SELECT 5) l ON l.k <> 3 OR d.cred_cuota = 2',
  '  WHERE c.empresa = 1 AND c.id1 = 1 AND d.cred_cuota <= 2');
PREPARE pm_st FROM @pm_sql;
EXECUTE pm_st;
DEALLOCATE PREPARE pm_st;

-- Every line but the cash names the instalment as its control document.
SET @pm_sql = CONCAT(
  'INSERT INTO movctb_doc_', @pm_anio, ' (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence,',
  '  ldoc_fecemi)',
  ' SELECT l.mov_id, l.lmov_id, ''CRED'', CONCAT(''1-00'', k.cred_cuota),',
  '        STR_TO_DATE(k.cred_feccta, ''%Y/%m/%d''), STR_TO_DATE(c.cred_fecha, ''%Y/%m/%d'')',
  '   FROM movctb_det_', @pm_anio, ' l',
  '   JOIN cred_creditos_det k ON k.cred_id = 1 AND l.mov_id = 87600 + k.cred_cuota',
  '   JOIN cred_creditos_cab c ON c.id1 = k.cred_id AND c.empresa = 1',
  '  WHERE l.mov_id IN (87601, 87602) AND l.lmov_tiplin = ''det''');
PREPARE pm_st FROM @pm_sql;
EXECUTE pm_st;
DEALLOCATE PREPARE pm_st;
