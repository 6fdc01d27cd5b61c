-- (Named to load after the chart, the voucher types and the treasury demo.)
-- The tax reports and official books on the demo company: the withholding
-- kinds of its withholding accounts (ICA withheld added), the inventory
-- book's third parties of the customers' account, a month of withholdings
-- on suppliers' invoices with their bases and rates (one reversal), and
-- form 300 and exogenous format 1001 with their account ranges, and the
-- accumulation of the withholdings return (350) the masters' demo keeps.
-- Dated over the last four weeks of the current year, numbered from the
-- payables' counter (a supplier's invoice is a payable, and the day's general
-- vouchers start at 1). Written once with the rest of the demo.
SET @im_anio = YEAR(CURDATE());
SET @im_ini = GREATEST(MAKEDATE(@im_anio, 1), CURDATE() - INTERVAL 27 DAY);
SELECT com_prox INTO @im_cp FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CP';

INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                            puc_ter, puc_bp, puc_por)
VALUES (1, @im_anio, RPAD('2368', 20, '0'), RPAD('112', 20, '0'),
        'IMPUESTO DE INDUSTRIA Y COMERCIO RETENIDO', 'May', 'Cre', 'Bal', 0, 0, 0),
       (1, @im_anio, RPAD('236801', 20, '0'), RPAD('1122', 20, '0'), 'ICA RETENIDO', 'Aux', 'Cre',
        'Bal', 1, 1, 0.966);
-- The NIIF twin keeps the same accounts (its books mirror the company's).
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                            puc_ter, puc_bp, puc_por)
SELECT 2, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru, puc_ter, puc_bp, puc_por
  FROM mae_puc WHERE empresa = 1 AND puc_ano = @im_anio AND LEFT(puc_cod, 4) = '2368'
   AND EXISTS (SELECT 1 FROM empresas WHERE cod = 2);
UPDATE mae_puc SET puc_tipo_impuesto = 1,
                   puc_tipoimp = CASE LEFT(puc_cod, 6) WHEN '236705' THEN '05'
                                                       WHEN '236801' THEN '07' ELSE '06' END
 WHERE empresa = 1 AND puc_ano = @im_anio
   AND LEFT(puc_cod, 6) IN ('236525', '236540', '236705', '236801');
UPDATE mae_puc SET puc_ter_iyb = 1
 WHERE empresa = 1 AND puc_ano = @im_anio AND puc_cod = RPAD('130505', 20, '0');

SET @im_sql = CONCAT(
  'INSERT INTO movctb_cab_', @im_anio,
  ' (id, empresa, mov_tipo, mov_num, mov_fec, mov_ter_id, mov_concepto, mov_elaboro, mov_estado,',
  '  crea_usuario, crea_fecha)',
  ' SELECT v.id, 1, ''CP'', v.num, LEAST(CURDATE(), ? + INTERVAL v.dia DAY), v.ter, v.concepto,',
  '        ''ADMIN'', ''Activo'', ''demo'', NOW()',
  '   FROM (SELECT 89101 id, ? num, 1 dia, 830114562 ter, ''FACTURA FC-7710 ASEO'' concepto',
  '         UNION ALL SELECT 89102, ?, 4, 901245873, ''FACTURA LT-4471 FLETES''',
  '         UNION ALL SELECT 89103, ?, 8, 52413987, ''COMPRA DE MERCANCÍA CUENTA DE COBRO 18''',
  '         UNION ALL SELECT 89104, ?, 11, 52413987, ''REVERSA RETENCIÓN DEVOLUCIÓN PARCIAL'') v');
PREPARE im_st FROM @im_sql;
EXECUTE im_st USING @im_ini, @im_cp, @im_cp + 1, @im_cp + 2, @im_cp + 3;
DEALLOCATE PREPARE im_st;

SET @im_sql = CONCAT(
  'INSERT INTO movctb_det_', @im_anio,
  ' (mov_id, lmov_orden, lmov_cta, lmov_ter, lmov_suc, lmov_concepto, lmov_debito, lmov_credito,',
  '  crea_usuario, crea_fecha)',
  ' SELECT l.mov, l.orden, l.cta, l.ter, ''BOGOT'', l.concepto, l.deb, l.cre, ''demo'', NOW()',
  '   FROM (SELECT 89101 mov, 1 orden, ''513505'' cta, 830114562 ter, ''ASEO'' concepto,',
  '                2000000 deb, 0 cre',
  '         UNION ALL SELECT 89101, 2, ''240810'', 830114562, ''IVA DESCONTABLE'', 380000, 0',
  '         UNION ALL SELECT 89101, 3, ''236525'', 830114562, ''RETENCIÓN SERVICIOS 4%'', 0, 80000',
  '         UNION ALL SELECT 89101, 4, ''236705'', 830114562, ''RETEIVA 15%'', 0, 57000',
  '         UNION ALL SELECT 89101, 5, ''220505'', 830114562, ''FC-7710'', 0, 2243000',
  '         UNION ALL SELECT 89102, 1, ''513505'', 901245873, ''FLETES'', 1000000, 0',
  '         UNION ALL SELECT 89102, 2, ''236525'', 901245873, ''RETENCIÓN TRANSPORTE 1%'', 0, 10000',
  '         UNION ALL SELECT 89102, 3, ''236801'', 901245873, ''RETEICA 9.66 X MIL'', 0, 9660',
  '         UNION ALL SELECT 89102, 4, ''220505'', 901245873, ''LT-4471'', 0, 980340',
  '         UNION ALL SELECT 89103, 1, ''143505'', 52413987, ''MERCANCÍA'', 3000000, 0',
  '         UNION ALL SELECT 89103, 2, ''236540'', 52413987, ''RETENCIÓN COMPRAS 2.5%'', 0, 75000',
  '         UNION ALL SELECT 89103, 3, ''220505'', 52413987, ''CUENTA DE COBRO 18'', 0, 2925000',
  '         UNION ALL SELECT 89104, 1, ''236540'', 52413987, ''REVERSA RETENCIÓN'', 7500, 0',
  '         UNION ALL SELECT 89104, 2, ''220505'', 52413987, ''CUENTA DE COBRO 18'', 0, 7500) l');
PREPARE im_st FROM @im_sql;
EXECUTE im_st;
DEALLOCATE PREPARE im_st;

-- The base and rate each withholding line was computed on.
SET @im_sql = CONCAT(
  'INSERT INTO movctb_bas_', @im_anio, ' (mov_id, lmov_id, lbas_base, lbas_por)',
  ' SELECT d.mov_id, d.lmov_id, b.base, b.por FROM movctb_det_', @im_anio, ' d',
  '   JOIN (SELECT 89101 mov, 3 orden, 2000000 base, 4 por',
  '         UNION ALL SELECT 89101, 4, 380000, 15',
  '         UNION ALL SELECT 89102, 2, 1000000, 1',
  '         UNION ALL SELECT 89102, 3, 1000000, 0.966',
  '         UNION ALL SELECT 89103, 2, 3000000, 2.5',
  '         UNION ALL SELECT 89104, 1, -300000, 2.5) b',
  '     ON b.mov = d.mov_id AND b.orden = d.lmov_orden');
PREPARE im_st FROM @im_sql;
EXECUTE im_st;
DEALLOCATE PREPARE im_st;

-- The forms and the format the company keeps, each line with its ranges.
INSERT INTO mae_trib_cab (empresa, trib_formato, trib_version, trib_ano, trib_nombre)
VALUES (1, '300', '', @im_anio, 'DECLARACIÓN BIMESTRAL DE IVA');
SET @im_trib = LAST_INSERT_ID();
INSERT INTO mae_trib_det (trib_id, dtrib_renglon) VALUES (@im_trib, '28');
INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval)
VALUES (LAST_INSERT_ID(), '4135', '4135', 'Créditos', '');
INSERT INTO mae_trib_det (trib_id, dtrib_renglon) VALUES (@im_trib, '53');
INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval)
VALUES (LAST_INSERT_ID(), '5135', '5135', 'Débitos', '');
INSERT INTO mae_trib_det (trib_id, dtrib_renglon) VALUES (@im_trib, '59');
INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval)
VALUES (LAST_INSERT_ID(), '240805', '240805', 'Créditos', '');
INSERT INTO mae_trib_det (trib_id, dtrib_renglon) VALUES (@im_trib, '72');
INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval)
VALUES (LAST_INSERT_ID(), '240810', '240810', 'Débitos', '');

-- The withholdings return the masters keep (form 350) sums its withholding
-- accounts' bases.
UPDATE mae_trib_cta SET ctrib_tacum = 'Base' WHERE dtrib_id IN (3501, 3502) AND ctrib_tacum = '';

INSERT INTO mae_trib_cab (empresa, trib_formato, trib_version, trib_ano, trib_nombre)
VALUES (1, '1001', '10', @im_anio, 'PAGOS O ABONOS EN CUENTA Y RETENCIONES');
SET @im_trib = LAST_INSERT_ID();
INSERT INTO mae_trib_det (trib_id, dtrib_renglon) VALUES (@im_trib, '5004');
SET @im_det = LAST_INSERT_ID();
INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval)
VALUES (@im_det, '5135', '5135', 'Débitos', '1'),
       (@im_det, '236525', '236525', 'Créditos', '5'),
       (@im_det, '236705', '236705', 'Créditos', '7');
INSERT INTO mae_trib_det (trib_id, dtrib_renglon) VALUES (@im_trib, '5007');
SET @im_det = LAST_INSERT_ID();
INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval)
VALUES (@im_det, '1435', '1435', 'Débitos', '1'),
       (@im_det, '236540', '236540', 'Créditos', '5');
