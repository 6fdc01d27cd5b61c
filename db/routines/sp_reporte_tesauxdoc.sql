-- The movements of a company's receivable ('cxc': chart flag puc_tipo_cxc) or
-- payable (any other kind: puc_tipo_cxp) accounts in a period, by account,
-- third party and control document (movctb_doc), and within a document by
-- date, voucher and line. Lines of 'Activo' vouchers of the start date's
-- year tables dated in the period; the chart of that year. Amounts signed as
-- the balance of their kind: receivables debit minus credit, payables credit
-- minus debit. A line without a control document is not listed.
--   p_cta_ini, p_cta_fin: the account bounds, compared as text; a blank one
--     leaves that end open;
--   p_terceros: the program's condition on lmov_ter ("and ( lmov_ter = 3 or
--     lmov_ter = 7)"); only its digit runs are taken, as ids, and it is never
--     run as text; blank: every third party;
--   p_numero: a document number; blank: every document.
-- A year without movement tables answers no rows.
CREATE OR REPLACE PROCEDURE sp_reporte_tesauxdoc(IN p_empresa INT UNSIGNED, IN p_desde VARCHAR(10),
                                                 IN p_hasta VARCHAR(10), IN p_cta_ini VARCHAR(20),
                                                 IN p_cta_fin VARCHAR(20),
                                                 IN p_terceros VARCHAR(200),
                                                 IN p_tipo VARCHAR(3), IN p_numero VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(p_hasta, '%Y/%m/%d');
  DECLARE v_cxp INT DEFAULT IF(LOWER(TRIM(IFNULL(p_tipo, ''))) = 'cxc', 0, 1);
  DECLARE v_ini VARCHAR(20) DEFAULT TRIM(IFNULL(p_cta_ini, ''));
  DECLARE v_fin VARCHAR(20) DEFAULT TRIM(IFNULL(p_cta_fin, ''));
  DECLARE v_num VARCHAR(20) DEFAULT TRIM(IFNULL(p_numero, ''));
  DECLARE v_ids VARCHAR(400) DEFAULT
    TRIM(BOTH ',' FROM REGEXP_REPLACE(IFNULL(p_terceros, ''), '[^0-9]+', ','));
  IF v_desde IS NULL OR v_hasta IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha del informe no válida';
  END IF;
  -- The year's tables as the caller sees them.
  IF (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movctb_cab_', YEAR(v_desde)), CONCAT('movctb_det_', YEAR(v_desde)),
                            CONCAT('movctb_doc_', YEAR(v_desde)))) < 3 THEN
    SELECT '' AS tmp_cod_cta, '' AS tmp_nom_cta, 0 AS tmp_nit_cli, '' AS tmp_nom_cli,
           '' AS tmp_tip_doc, '' AS tmp_num_doc, '' AS tmp_mov_tip, '' AS tmp_mov_num,
           NULL AS tmp_mov_fec, '' AS tmp_mov_con, 0 AS tmp_mov_val
      FROM DUAL WHERE FALSE;
  ELSE
    SET @tad_sql = REPLACE(CONCAT(
      'SELECT d.lmov_cta AS tmp_cod_cta, p.puc_nom AS tmp_nom_cta, d.lmov_ter AS tmp_nit_cli, ',
      'IFNULL(t.TER_NOMBRE, '''') AS tmp_nom_cli, o.ldoc_tipdoc AS tmp_tip_doc, ',
      'o.ldoc_num AS tmp_num_doc, c.mov_tipo AS tmp_mov_tip, c.mov_num AS tmp_mov_num, ',
      'c.mov_fec AS tmp_mov_fec, d.lmov_concepto AS tmp_mov_con, ',
      'IF(? = 1, d.lmov_credito - d.lmov_debito, d.lmov_debito - d.lmov_credito) AS tmp_mov_val ',
      'FROM movctb_cab_YYYY c ',
      'JOIN movctb_det_YYYY d ON d.mov_id = c.id ',
      'JOIN movctb_doc_YYYY o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id ',
      'JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ? ',
      ' AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'') ',
      'LEFT JOIN vterceros t ON t.TER_NIT = d.lmov_ter ',
      'WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec BETWEEN ? AND ? ',
      'AND IF(? = 1, p.puc_tipo_cxp, p.puc_tipo_cxc) = 1 ',
      'AND (? = '''' OR d.lmov_cta >= ?) AND (? = '''' OR d.lmov_cta <= ?) ',
      'AND (? = '''' OR FIND_IN_SET(d.lmov_ter, ?) > 0) ',
      'AND (? = '''' OR o.ldoc_num = ?) ',
      'ORDER BY d.lmov_cta, d.lmov_ter, o.ldoc_tipdoc, o.ldoc_num, c.mov_fec, c.mov_tipo, ',
      'c.mov_num, d.lmov_orden, d.lmov_id'), 'YYYY', YEAR(v_desde));
    PREPARE s FROM @tad_sql;
    EXECUTE s USING v_cxp, YEAR(v_desde), p_empresa, v_desde, v_hasta, v_cxp, v_ini, v_ini, v_fin,
                    v_fin, v_ids, v_ids, v_num, v_num;
    DEALLOCATE PREPARE s;
  END IF;
END;
