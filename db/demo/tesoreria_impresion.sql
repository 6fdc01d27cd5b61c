-- The demo's payables and disbursements print with their own shipped
-- templates, the bank account 111005 pays its cheques on the sample cheque
-- format, and the production order and delivery print with theirs. Today's
-- treasury: a disbursement paid by cheque from 111005 to the stationery
-- supplier, and a payable of the transport company's services on a type of
-- its own (CP), each with its settled line ("det") and its paying or payable
-- line ("pag"). Written once with the rest of the demo; the counters go past
-- the numbers used here.
UPDATE mae_comprobantes SET com_plantillaf = 'COMTESCE.KWX'
 WHERE empresa = 1 AND com_cod = 'CE' AND com_plantillaf = 'COMTES';
UPDATE mae_comprobantes SET com_plantillaf = 'COMINVODP.KWX'
 WHERE empresa = 1 AND com_cod = 'OP' AND com_plantillaf = '';
UPDATE mae_comprobantes SET com_comimp = 'COMINVEDP.KWX'
 WHERE empresa = 1 AND com_cod = 'EP' AND com_comimp = '';
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla,
                              com_prox, com_cxp, com_plantilla, com_plantillaf)
VALUES (1, 'CP', 'CUENTA POR PAGAR', 1, 'M', 1, 1, 1, 'COMCTB', 'COMTESCXP.KWX');
UPDATE mae_puc SET puc_formato = 'COMTESCHEQUE.KWX'
 WHERE empresa = 1 AND puc_cod = RPAD('111005', 20, '0') AND puc_formato = '';

SET @tes_anio = YEAR(CURDATE());
SELECT com_prox INTO @tes_ce FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CE';
SELECT com_prox INTO @tes_cp FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CP';
SET @tes_sql = CONCAT(
  'INSERT INTO movctb_cab_', @tes_anio,
  ' (id, empresa, mov_tipo, mov_num, mov_fec, mov_ter_id, mov_concepto, mov_elaboro, mov_estado,',
  '  mov_origen, crea_usuario, crea_fecha)',
  ' VALUES (85001, 1, ''CE'', ?, CURDATE(), 830114562, ''PAGO FACTURA FC-5521'', ''ADMIN'',',
  '         ''Activo'', ''cde'', ''demo'', NOW()),',
  '        (85002, 1, ''CP'', ?, CURDATE(), 901245873, ''TRANSPORTE DE MERCANCÍA DEL MES'',',
  '         ''ADMIN'', ''Activo'', ''cxp'', ''demo'', NOW())');
PREPARE tes_st FROM @tes_sql;
EXECUTE tes_st USING @tes_ce, @tes_cp;
DEALLOCATE PREPARE tes_st;

SET @tes_sql = CONCAT(
  'INSERT INTO movctb_det_', @tes_anio,
  ' (mov_id, lmov_orden, lmov_tiplin, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_concepto,',
  '  lmov_debito, lmov_credito, crea_usuario, crea_fecha)',
  ' VALUES (85001, 1, ''det'', ''220505'', 830114562, ''BOGOT'', '''', ''CANCELA FC-5521'',',
  '         1250000, 0, ''demo'', NOW()),',
  '        (85001, 2, ''pag'', ''111005'', 0, ''BOGOT'', '''', ''CHEQUE 0004417'', 0, 1250000,',
  '         ''demo'', NOW()),',
  '        (85002, 1, ''det'', ''513505'', 901245873, ''BOGOT'', ''10'', ''FLETES DEL MES'',',
  '         850000, 0, ''demo'', NOW()),',
  '        (85002, 2, ''pag'', ''220505'', 901245873, ''BOGOT'', '''', ''FACTURA FC-310'', 0,',
  '         850000, ''demo'', NOW())');
PREPARE tes_st FROM @tes_sql;
EXECUTE tes_st;
DEALLOCATE PREPARE tes_st;

SET @tes_sql = CONCAT(
  'INSERT INTO movctb_bco_', @tes_anio,
  ' (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec, lbco_beneficiario)',
  ' SELECT mov_id, lmov_id, ''CH'', ''0004417'', CURDATE(), ''PAPELERÍA Y SUMINISTROS LA 19 LTDA''',
  '   FROM movctb_det_', @tes_anio, ' WHERE mov_id = 85001 AND lmov_orden = 2');
PREPARE tes_st FROM @tes_sql;
EXECUTE tes_st;
DEALLOCATE PREPARE tes_st;
SET @tes_sql = CONCAT(
  'INSERT INTO movctb_doc_', @tes_anio,
  ' (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence)',
  ' SELECT mov_id, lmov_id, ''FC'', ''FC-310'', CURDATE() + INTERVAL 30 DAY',
  '   FROM movctb_det_', @tes_anio, ' WHERE mov_id = 85002 AND lmov_orden = 2');
PREPARE tes_st FROM @tes_sql;
EXECUTE tes_st;
DEALLOCATE PREPARE tes_st;

UPDATE mae_comprobantes SET com_prox = com_prox + 1 WHERE empresa = 1 AND com_cod IN ('CE', 'CP');

-- The withholdings a disbursement computes from a base are taxes of their
-- kind (income on services and purchases, VAT withheld), so the
-- disbursement's totals strip splits them; the bank account proposes its
-- next cheque.
UPDATE mae_puc SET puc_tipo_impuesto = 1,
                   puc_tipoimp = IF(LEFT(puc_cod, 6) = '236705', '05', '06')
 WHERE empresa = 1 AND LEFT(puc_cod, 6) IN ('236525', '236540', '236705')
   AND TRIM(puc_tipoimp) = '';
UPDATE mae_puc SET puc_proxcheque = 1001
 WHERE empresa = 1 AND puc_cod = RPAD('111005', 20, '0') AND IFNULL(puc_proxcheque, 0) = 0;
