-- The movement lines of the general ledger ("Auxiliar General 1") of the
-- accounts between p_ctaini and p_ctafin (the ledger asks for one posting
-- account at a time, both bounds its code): lines of the company
-- in the start date's year tables dated from p_fecini to p_fecfin whose type's
-- kind com_ctb_mov is 'M', or 'C' when p_cierre is 's'; a type without a row
-- in mae_comprobantes has no kind and is never listed. Annulled vouchers are listed with the
-- description "comprobante anulado" and zero amounts, in lower case as the
-- main program has always printed it, and anulado 1. The control document's type and number only
-- for an account with puc_doc. Ordered by account, date, type and number,
-- ties in the lines' key order (a voucher's lines as entered). A year without its voucher tables is refused
-- ("Año Sin Tablas de Movimiento"), as the other movement listings are. With
-- p_cierre 'm' (the point of sale's ledger, which shows no detail column) only
-- the headers and lines are read: the document, base and bank columns come
-- blank, and the year needs no other table.
CREATE OR REPLACE PROCEDURE sp_reporte_ctbauxgen_lineas(IN p_empresa INT UNSIGNED,
                                                        IN p_fecini DATE, IN p_fecfin DATE,
                                                        IN p_ctaini VARCHAR(20),
                                                        IN p_ctafin VARCHAR(20),
                                                        IN p_cierre VARCHAR(1))
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecini);
  DECLARE v_modo VARCHAR(1) DEFAULT LOWER(IFNULL(p_cierre, 'n'));
  DECLARE v_lineas BOOLEAN DEFAULT v_modo = 'm';
  DECLARE v_doc, v_bas, v_bco VARCHAR(200);
  IF v_anio IS NOT NULL AND p_fecfin IS NOT NULL AND (
      SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND (table_name IN (CONCAT('movctb_cab_', v_anio), CONCAT('movctb_det_', v_anio))
              OR NOT v_lineas
                 AND table_name IN (CONCAT('movctb_doc_', v_anio), CONCAT('movctb_bas_', v_anio),
                                    CONCAT('movctb_bco_', v_anio)))) < IF(v_lineas, 2, 5) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento';
  END IF;
  SET v_doc = IF(v_lineas,
                 '(SELECT 0 AS mov_id, 0 AS lmov_id, NULL AS ldoc_tipdoc, NULL AS ldoc_num FROM DUAL WHERE FALSE)',
                 CONCAT('movctb_doc_', v_anio));
  SET v_bas = IF(v_lineas,
                 '(SELECT 0 AS mov_id, 0 AS lmov_id, NULL AS lbas_base, NULL AS lbas_por FROM DUAL WHERE FALSE)',
                 CONCAT('movctb_bas_', v_anio));
  SET v_bco = IF(v_lineas,
                 '(SELECT 0 AS mov_id, 0 AS lmov_id, NULL AS lbco_tipo, NULL AS lbco_num FROM DUAL WHERE FALSE)',
                 CONCAT('movctb_bco_', v_anio));
  IF v_anio IS NULL OR p_fecfin IS NULL THEN
    SELECT '' AS lmov_cta FROM DUAL WHERE FALSE;
  ELSE
    SET @sql = CONCAT(
      'SELECT d.lmov_cta, c.mov_tipo, c.mov_num, c.mov_fec, d.lmov_ter,',
      '       v.TER_NOMBRE AS ter_nombre, p.puc_doc, p.puc_bp, p.puc_tipo_banco,',
      '       IF(p.puc_doc = 1, IFNULL(o.ldoc_tipdoc, ''''), '''') AS ldoc_tipdoc,',
      '       IF(p.puc_doc = 1, IFNULL(o.ldoc_num, ''''), '''') AS ldoc_num,',
      '       IFNULL(b.lbas_base, 0) AS lbas_base, IFNULL(b.lbas_por, 0) AS lbas_por,',
      '       IFNULL(q.lbco_tipo, '''') AS lbco_tipo, IFNULL(q.lbco_num, '''') AS lbco_num,',
      '       IF(c.mov_estado = ''Activo'', d.lmov_concepto, ''comprobante anulado'')',
      '         AS lmov_concepto,',
      '       IF(c.mov_estado = ''Activo'', d.lmov_debito, 0) AS lmov_debito,',
      '       IF(c.mov_estado = ''Activo'', d.lmov_credito, 0) AS lmov_credito,',
      '       c.mov_estado <> ''Activo'' AS anulado',
      '  FROM movctb_cab_', v_anio, ' c',
      '  JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
      '  LEFT JOIN ', v_doc, ' o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id',
      '  LEFT JOIN ', v_bas, ' b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id',
      '  LEFT JOIN ', v_bco, ' q ON q.mov_id = d.mov_id AND q.lmov_id = d.lmov_id',
      '  LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'')',
      '                     AND p.puc_ano = YEAR(c.mov_fec)',
      '  LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo',
      '  LEFT JOIN vterceros v ON v.TER_NIT = d.lmov_ter',
      ' WHERE c.empresa = ? AND c.mov_fec BETWEEN ? AND ? AND d.lmov_cta BETWEEN ? AND ?',
      '   AND CASE ? WHEN ''s'' THEN m.com_ctb_mov IN (''M'', ''C'')',
      '       ELSE m.com_ctb_mov = ''M'' END',
      ' ORDER BY d.lmov_cta, c.mov_fec, c.mov_tipo, c.mov_num, d.lmov_id');
    PREPARE s FROM @sql;
    EXECUTE s USING p_empresa, p_fecini, p_fecfin, p_ctaini, p_ctafin, v_modo;
    DEALLOCATE PREPARE s;
  END IF;
END;
