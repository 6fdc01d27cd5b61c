-- The open balances the adjustments generator cancels: the lines of the
-- company's 'Activo' vouchers dated up to the balance date (that date's year
-- tables) and, as sp_saldos_documentos counts them, the lines of every open
-- capture (tmp_detalle) of the company dated in that year up to the same day,
-- whoever opened it (a capture's line has the document it will be saved with:
-- none unless tmp_si_ldoc). A stored voucher that an open capture is changing
-- (tmp_mov_id, tmp_mov_ano) counts through that capture only. Grouped by account, third party, branch, cost
-- centre, project and control document (type and number; a line without one
-- counts under blanks), each balance by the account's nature (debit minus
-- credit on a 'Deb' account), zero balances left out. The account selects
-- itself and every account below it (a major account lists its postable
-- accounts); a third party of 0 and a blank branch, cost centre or project
-- select all. Ordered by account, third party, branch, cost centre, project
-- and document. A year without movement tables fails with the server's "no
-- such table" (1146).
--
-- Columns: tmp_cta, tmp_cta_nom, tmp_puc_nat, tmp_puc_ter, tmp_puc_suc,
-- tmp_puc_cen, tmp_puc_proy, tmp_puc_doc, tmp_puc_bp, tmp_puc_bc, tmp_ter,
-- tmp_ter_nom, tmp_suc, tmp_cen, tmp_proy, tmp_tdoc, tmp_ndoc, tmp_saldo.
CREATE OR REPLACE PROCEDURE sp_consulta_saldoctb(IN p_empresa INT UNSIGNED, IN p_fecha DATE,
                                                 IN p_cuenta VARCHAR(20),
                                                 IN p_tercero BIGINT UNSIGNED,
                                                 IN p_suc VARCHAR(5), IN p_cen VARCHAR(5),
                                                 IN p_proy VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecha);
  DECLARE v_cuenta VARCHAR(20) DEFAULT REPLACE(TRIM(IFNULL(p_cuenta, '')), ' ', '');
  DECLARE v_suc VARCHAR(5) DEFAULT TRIM(IFNULL(p_suc, ''));
  DECLARE v_cen VARCHAR(5) DEFAULT TRIM(IFNULL(p_cen, ''));
  DECLARE v_proy VARCHAR(10) DEFAULT TRIM(IFNULL(p_proy, ''));
  DECLARE v_tercero BIGINT UNSIGNED DEFAULT IFNULL(p_tercero, 0);
  IF v_anio IS NULL OR v_anio < 1000 OR v_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de saldo no válida';
  END IF;
  SET @sql = CONCAT(
    'SELECT u.cta AS tmp_cta, IFNULL(MAX(p.puc_nom), '''') AS tmp_cta_nom,',
    '  IF(MAX(p.puc_nat) = ''Deb'', ''Deb'', ''Cre'') AS tmp_puc_nat,',
    '  MAX(p.puc_ter) AS tmp_puc_ter, MAX(p.puc_suc) AS tmp_puc_suc, MAX(p.puc_cen) AS tmp_puc_cen,',
    '  MAX(p.puc_proy) AS tmp_puc_proy, MAX(p.puc_doc) AS tmp_puc_doc, MAX(p.puc_bp) AS tmp_puc_bp,',
    '  MAX(p.puc_tipo_banco) AS tmp_puc_bc, u.ter AS tmp_ter,',
    '  IFNULL(MAX(t.TER_NOMBRE), '''') AS tmp_ter_nom, u.suc AS tmp_suc, u.cen AS tmp_cen,',
    '  u.proy AS tmp_proy, u.tdoc AS tmp_tdoc, u.ndoc AS tmp_ndoc,',
    '  SUM(IF(p.puc_nat = ''Deb'', u.neto, -u.neto)) AS tmp_saldo',
    ' FROM (SELECT d.lmov_cta AS cta, d.lmov_ter AS ter, d.lmov_suc AS suc, d.lmov_cen AS cen,',
    '         d.lmov_proy AS proy, IFNULL(o.ldoc_tipdoc, '''') AS tdoc, IFNULL(o.ldoc_num, '''') AS ndoc,',
    '         d.lmov_debito - d.lmov_credito AS neto',
    '    FROM movctb_cab_', v_anio, ' c',
    '    JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
    '    LEFT JOIN movctb_doc_', v_anio, ' o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id',
    '   WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec <= ?',
    '     AND NOT EXISTS (SELECT 1 FROM tmp_cabeza e WHERE e.tmp_empresa = c.empresa',
    '                        AND e.tmp_mov_id = c.id AND e.tmp_mov_ano = ', v_anio, ')',
    '     AND d.lmov_cta LIKE CONCAT(?, ''%'')',
    '     AND (? = 0 OR d.lmov_ter = ?) AND (? = '''' OR d.lmov_suc = ?)',
    '     AND (? = '''' OR d.lmov_cen = ?) AND (? = '''' OR d.lmov_proy = ?)',
    '  UNION ALL',
    '  SELECT x.tmp_cta, x.tmp_nit, x.tmp_suc, x.tmp_cen, x.tmp_proy,',
    '         IF(x.tmp_si_ldoc = 0, '''', x.tmp_doc_tipdoc), IF(x.tmp_si_ldoc = 0, '''', x.tmp_doc_num),',
    '         x.tmp_debito - x.tmp_credito',
    '    FROM tmp_cabeza h',
    '    JOIN tmp_detalle x ON x.tmp_id = h.tmp_id',
    '   WHERE h.tmp_empresa = ? AND h.tmp_fecha BETWEEN MAKEDATE(?, 1) AND ?',
    '     AND x.tmp_cta LIKE CONCAT(?, ''%'')',
    '     AND (? = 0 OR x.tmp_nit = ?) AND (? = '''' OR x.tmp_suc = ?)',
    '     AND (? = '''' OR x.tmp_cen = ?) AND (? = '''' OR x.tmp_proy = ?)) u',
    ' JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ? AND p.puc_cod = RPAD(u.cta, 20, ''0'')',
    ' LEFT JOIN mae_terceros t ON t.TER_NIT = u.ter',
    ' GROUP BY u.cta, u.ter, u.suc, u.cen, u.proy, u.tdoc, u.ndoc',
    ' HAVING tmp_saldo <> 0',
    ' ORDER BY u.cta, u.ter, u.suc, u.cen, u.proy, u.tdoc, u.ndoc');
  PREPARE s FROM @sql;
  EXECUTE s USING p_empresa, p_fecha, v_cuenta, v_tercero, v_tercero, v_suc, v_suc, v_cen, v_cen,
                  v_proy, v_proy, p_empresa, v_anio, p_fecha, v_cuenta, v_tercero, v_tercero,
                  v_suc, v_suc, v_cen, v_cen, v_proy, v_proy, p_empresa, v_anio;
  DEALLOCATE PREPARE s;
END;
