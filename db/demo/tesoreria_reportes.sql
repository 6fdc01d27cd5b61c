-- A month of treasury for the treasury reports: cash receipts paid in cash,
-- by cheque and by transfer into the bank account 111005, disbursements paid
-- by cheque from it (one of them with two cheques, one annulled) and a
-- payable. Dated over the last four weeks of the current year, each voucher
-- numbered from its type's counter, which the numbering's triggers move past
-- the numbers used. Written once with the rest of the demo.
SET @tr_anio = YEAR(CURDATE());
SET @tr_ini = GREATEST(MAKEDATE(@tr_anio, 1), CURDATE() - INTERVAL 27 DAY);
SELECT com_prox INTO @tr_rc FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'RC';
SELECT com_prox INTO @tr_ce FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CE';
SELECT com_prox INTO @tr_cp FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CP';

SET @tr_sql = CONCAT(
  'INSERT INTO movctb_cab_', @tr_anio,
  ' (id, empresa, mov_tipo, mov_num, mov_fec, mov_ter_id, mov_concepto, mov_elaboro, mov_estado,',
  '  mov_origen, crea_usuario, crea_fecha)',
  ' SELECT v.id, 1, v.tipo, v.num, LEAST(CURDATE(), ? + INTERVAL v.dia DAY), v.ter, v.concepto,',
  '        ''ADMIN'', v.estado, v.origen, ''demo'', NOW()',
  '   FROM (SELECT 86001 id, ''RC'' tipo, ? num, 0 dia, 900321457 ter,',
  '                ''ABONO FACTURAS DE NOVIEMBRE'' concepto, ''Activo'' estado, ''rdc'' origen',
  '         UNION ALL SELECT 86002, ''RC'', ?, 5, 860512347, ''PAGO FACTURA SETP-990000002'',',
  '                ''Activo'', ''rdc''',
  '         UNION ALL SELECT 86003, ''RC'', ?, 12, 900321457, ''ABONO FACTURAS DE DICIEMBRE'',',
  '                ''Activo'', ''rdc''',
  '         UNION ALL SELECT 86004, ''CE'', ?, 2, 830114562, ''PAGO FACTURA FC-5580'', ''Activo'',',
  '                ''cde''',
  '         UNION ALL SELECT 86005, ''CE'', ?, 9, 901245873, ''FLETES DE LA QUINCENA'', ''Activo'',',
  '                ''cde''',
  '         UNION ALL SELECT 86006, ''CE'', ?, 16, 830114562, ''PAGO FACTURAS FC-5601 Y FC-5602'',',
  '                ''Activo'', ''cde''',
  '         UNION ALL SELECT 86007, ''CE'', ?, 20, 901245873, ''CHEQUE GIRADO POR ERROR'',',
  '                ''Anulado'', ''cde''',
  '         UNION ALL SELECT 86009, ''CP'', ?, 7, 901245873, ''TRANSPORTE DE MERCANCÍA'',',
  '                ''Activo'', ''cxp'') v');
PREPARE tr_st FROM @tr_sql;
EXECUTE tr_st USING @tr_ini, @tr_rc, @tr_rc + 1, @tr_rc + 2, @tr_ce, @tr_ce + 1, @tr_ce + 2,
                    @tr_ce + 3, @tr_cp;
DEALLOCATE PREPARE tr_st;

-- Each voucher's settled lines ("det") and its paying lines ("pag"), with
-- the DIAN payment means of the receipts' lines (10 cash, 9 cheque, 2 ACH).
SET @tr_sql = CONCAT(
  'INSERT INTO movctb_det_', @tr_anio,
  ' (mov_id, lmov_orden, lmov_tiplin, lmov_cta, lmov_ter, lmov_suc, lmov_concepto, lmov_fpago,',
  '  lmov_debito, lmov_credito, crea_usuario, crea_fecha)',
  ' SELECT l.mov, l.orden, l.tiplin, l.cta, l.ter, ''BOGOT'', l.concepto, l.fpago, l.deb, l.cre,',
  '        ''demo'', NOW()',
  '   FROM (SELECT 86001 mov, 1 orden, ''det'' tiplin, ''130505'' cta, 900321457 ter,',
  '                ''ABONO FACTURAS'' concepto, 0 fpago, 0 deb, 1450000 cre',
  '         UNION ALL SELECT 86001, 2, ''pag'', ''110505'', 0, ''RECAUDO EN EFECTIVO'', 10, 450000, 0',
  '         UNION ALL SELECT 86001, 3, ''pag'', ''111005'', 0, ''CHEQUE BANCO POPULAR 7731'', 9,',
  '                1000000, 0',
  '         UNION ALL SELECT 86002, 1, ''det'', ''130505'', 860512347, ''PAGO SETP-990000002'', 0,',
  '                0, 2380000',
  '         UNION ALL SELECT 86002, 2, ''pag'', ''111005'', 0, ''TRANSFERENCIA ACH'', 2, 2380000, 0',
  '         UNION ALL SELECT 86003, 1, ''det'', ''130505'', 900321457, ''ABONO FACTURAS'', 0, 0,',
  '                620000',
  '         UNION ALL SELECT 86003, 2, ''pag'', ''110505'', 0, ''RECAUDO EN EFECTIVO'', 10, 620000, 0',
  '         UNION ALL SELECT 86004, 1, ''det'', ''220505'', 830114562, ''CANCELA FC-5580'', 0,',
  '                980000, 0',
  '         UNION ALL SELECT 86004, 2, ''pag'', ''111005'', 0, ''CHEQUE 0004501'', 0, 0, 980000',
  '         UNION ALL SELECT 86005, 1, ''det'', ''513505'', 901245873, ''FLETES'', 0, 350000, 0',
  '         UNION ALL SELECT 86005, 2, ''pag'', ''111005'', 0, ''CHEQUE 0004502'', 0, 0, 350000',
  '         UNION ALL SELECT 86006, 1, ''det'', ''220505'', 830114562, ''CANCELA FC-5601 Y FC-5602'',',
  '                0, 1200000, 0',
  '         UNION ALL SELECT 86006, 2, ''pag'', ''111005'', 0, ''CHEQUE 0004503'', 0, 0, 700000',
  '         UNION ALL SELECT 86006, 3, ''pag'', ''111005'', 0, ''CHEQUE 0004504'', 0, 0, 500000',
  '         UNION ALL SELECT 86007, 1, ''det'', ''220505'', 901245873, ''ANULADO'', 0, 300000, 0',
  '         UNION ALL SELECT 86007, 2, ''pag'', ''111005'', 0, ''CHEQUE 0004505'', 0, 0, 300000',
  '         UNION ALL SELECT 86009, 1, ''det'', ''513505'', 901245873, ''TRANSPORTE'', 0, 420000, 0',
  '         UNION ALL SELECT 86009, 2, ''pag'', ''220505'', 901245873, ''FACTURA FC-322'', 0, 0,',
  '                420000) l');
PREPARE tr_st FROM @tr_sql;
EXECUTE tr_st;
DEALLOCATE PREPARE tr_st;

-- The bank documents of the lines on 111005: cheques received and given and
-- the transfer.
SET @tr_sql = CONCAT(
  'INSERT INTO movctb_bco_', @tr_anio,
  ' (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec, lbco_beneficiario)',
  ' SELECT d.mov_id, d.lmov_id, b.tipo, b.num, c.mov_fec, b.beneficiario',
  '   FROM (SELECT 86001 mov, 3 orden, ''CG'' tipo, ''7731'' num, '''' beneficiario',
  '         UNION ALL SELECT 86002, 2, ''TR'', ''ACH-55310'', ''''',
  '         UNION ALL SELECT 86004, 2, ''CH'', ''0004501'', ''PAPELERÍA Y SUMINISTROS LA 19 LTDA''',
  '         UNION ALL SELECT 86005, 2, ''CH'', ''0004502'', ''LOGÍSTICA ANDES TRANSPORTES S.A.S.''',
  '         UNION ALL SELECT 86006, 2, ''CH'', ''0004503'', ''PAPELERÍA Y SUMINISTROS LA 19 LTDA''',
  '         UNION ALL SELECT 86006, 3, ''CH'', ''0004504'', ''PAPELERÍA Y SUMINISTROS LA 19 LTDA''',
  '         UNION ALL SELECT 86007, 2, ''CH'', ''0004505'', ''LOGÍSTICA ANDES TRANSPORTES S.A.S.'') b',
  '   JOIN movctb_det_', @tr_anio, ' d ON d.mov_id = b.mov AND d.lmov_orden = b.orden',
  '   JOIN movctb_cab_', @tr_anio, ' c ON c.id = d.mov_id');
PREPARE tr_st FROM @tr_sql;
EXECUTE tr_st;
DEALLOCATE PREPARE tr_st;
