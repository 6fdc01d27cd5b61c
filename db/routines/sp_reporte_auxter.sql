-- Rows of the ledger auxiliary by third party: by account and third party,
-- opening row, lines and closing row, as sp_aux_movimientos lays them out for
-- the other auxiliaries (its rules of the lines, the opening, the closing
-- vouchers and p_terceros), read by one statement as its rows come: no
-- temporary table is filled and selected again.
CREATE OR REPLACE PROCEDURE sp_reporte_auxter(IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                              IN p_fecfin DATE, IN p_ctaini VARCHAR(20),
                                              IN p_ctafin VARCHAR(20), IN p_terceros VARCHAR(1000),
                                              IN p_cierre VARCHAR(1))
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecini);
  DECLARE v_desde DATE;
  DECLARE v_fin DATE;
  DECLARE v_cierre INT DEFAULT IF(LOWER(p_cierre) = 's', 1, 0);
  DECLARE v_terceros TEXT DEFAULT NULL;
  DECLARE v_i INT DEFAULT 1;
  DECLARE v_n INT DEFAULT CHAR_LENGTH(IFNULL(p_terceros, ''));
  DECLARE v_digitos VARCHAR(1000) DEFAULT '';
  DECLARE v_c CHAR(1);
  -- The third parties of the condition, as sp_aux_terceros reads them: each
  -- run of digits, data never executed; one of more than 20 significant
  -- digits names no one. A condition without a usable id selects nothing.
  IF TRIM(IFNULL(p_terceros, '')) <> '' THEN
    SET v_terceros = '[]';
    WHILE v_i <= v_n + 1 DO
      SET v_c = IF(v_i <= v_n, SUBSTRING(p_terceros, v_i, 1), ' ');
      IF v_c BETWEEN '0' AND '9' THEN
        SET v_digitos = CONCAT(v_digitos, v_c);
      ELSEIF v_digitos <> '' THEN
        SET v_digitos = TRIM(LEADING '0' FROM v_digitos);
        IF CHAR_LENGTH(v_digitos) <= 20
           AND NOT JSON_CONTAINS(v_terceros, JSON_QUOTE(IF(v_digitos = '', '0', v_digitos))) THEN
          SET v_terceros = JSON_ARRAY_APPEND(v_terceros, '$', IF(v_digitos = '', '0', v_digitos));
        END IF;
        SET v_digitos = '';
      END IF;
      SET v_i = v_i + 1;
    END WHILE;
  END IF;
  -- The year's tables as the caller sees them (teskalftablasmov's test).
  IF p_fecfin IS NULL
     OR (SELECT COUNT(*) FROM information_schema.tables
          WHERE table_schema = DATABASE()
            AND table_name IN (CONCAT('movctb_cab_', v_anio), CONCAT('movctb_det_', v_anio))) < 2
  THEN
    SELECT '' AS tmp_cta, '' AS tmp_nom_cta, '' AS tmp_suc, '' AS tmp_cen, '' AS tmp_proy,
           '' AS tmp_tipo, '' AS tmp_num, '' AS tmp_fec, 0 AS tmp_nit, '' AS tmp_nom_nit,
           '' AS tmp_concepto, 0 AS tmp_deb, 0 AS tmp_cre, 0 AS tmp_sal, '' AS tmp_adic1,
           '' AS tmp_adic2
      FROM DUAL WHERE FALSE;
  ELSE
    SET v_desde = MAKEDATE(v_anio, 1);
    SET v_fin = LEAST(p_fecfin, v_desde + INTERVAL 1 YEAR - INTERVAL 1 DAY);
    -- The lines (parte 1; 9 for those that only open the balance), then per
    -- account and third party its opening and closing balances over them;
    -- a group shows when it has a line of the period or a non-zero opening.
    -- Without a condition the list bound is NULL: one statement for both, an
    -- OR, would keep the server from reaching the lines by the third party.
    SET @sql = CONCAT(
      'WITH l AS (',
      ' SELECT IF(k.com_ctb_mov = ''S'' OR c.mov_fec < ?, 9, 1) AS parte, d.lmov_cta AS cta,',
      '        d.lmov_ter AS ter, c.mov_fec, c.mov_tipo, c.mov_num, d.lmov_id, d.lmov_suc AS suc,',
      '        d.lmov_cen AS cen, d.lmov_proy AS proy, d.lmov_concepto AS concepto,',
      '        d.lmov_debito AS deb, d.lmov_credito AS cre,',
      '        IF(p.puc_nat = ''Cre'', d.lmov_credito - d.lmov_debito,',
      '           d.lmov_debito - d.lmov_credito) AS efecto, p.puc_nom,',
      '        IFNULL(LEFT(TRIM(CONCAT(o.ldoc_tipdoc, '' '', o.ldoc_num)), 20), '''') AS adic1,',
      '        IFNULL(LEFT(TRIM(CONCAT(q.lbco_tipo, '' '', q.lbco_num)), 20), '''') AS adic2',
      '   FROM movctb_cab_', v_anio, ' c',
      '   LEFT JOIN mae_comprobantes k ON k.empresa = ? AND k.com_cod = c.mov_tipo',
      '   JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
      '   LEFT JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ?',
      '                      AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'')',
      '   LEFT JOIN movctb_doc_', v_anio, ' o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id',
      '   LEFT JOIN movctb_bco_', v_anio, ' q ON q.mov_id = d.mov_id AND q.lmov_id = d.lmov_id',
      '  WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec BETWEEN ? AND ?',
      '    AND d.lmov_cta BETWEEN ? AND ? AND (IFNULL(k.com_ctb_mov, ''M'') <> ''C'' OR ? = 1)',
      IF(v_terceros IS NULL, '    AND ? IS NULL',
         CONCAT('    AND d.lmov_ter IN (SELECT j.nit FROM JSON_TABLE(?, ''$[*]''',
                ' COLUMNS (nit DECIMAL(30,0) PATH ''$'')) j)')),
      '),',
      ' w AS (SELECT l.*, ROW_NUMBER() OVER g AS n, SUM(IF(parte = 9, efecto, 0)) OVER g AS ant,',
      '              SUM(efecto) OVER g AS fin, SUM(parte = 1) OVER g AS lineas',
      '         FROM l WINDOW g AS (PARTITION BY cta, ter))',
      ' SELECT w.cta AS tmp_cta, IFNULL(w.puc_nom, '''') AS tmp_nom_cta,',
      '        IF(r.k = 1, w.suc, '''') AS tmp_suc, IF(r.k = 1, w.cen, '''') AS tmp_cen,',
      '        IF(r.k = 1, w.proy, '''') AS tmp_proy, IF(r.k = 1, w.mov_tipo, '''') AS tmp_tipo,',
      '        IF(r.k = 1, w.mov_num, '''') AS tmp_num,',
      '        IF(r.k = 1, DATE_FORMAT(w.mov_fec, ''%Y/%m/%d''), '''') AS tmp_fec, w.ter AS tmp_nit,',
      '        IFNULL(t.TER_NOMBRE, '''') AS tmp_nom_nit,',
      '        ELT(r.k + 1, ''Saldo Anterior'', w.concepto, ''Saldo Final'') AS tmp_concepto,',
      '        IF(r.k = 1, w.deb, 0) AS tmp_deb, IF(r.k = 1, w.cre, 0) AS tmp_cre,',
      '        CAST(ELT(r.k + 1, w.ant, w.efecto, w.fin) AS DECIMAL(20,2)) AS tmp_sal,',
      '        IF(r.k = 1, w.adic1, '''') AS tmp_adic1, IF(r.k = 1, w.adic2, '''') AS tmp_adic2',
      '   FROM w JOIN (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) r',
      '     ON (r.k = 1 AND w.parte = 1)',
      '     OR (r.k <> 1 AND w.n = 1 AND (w.lineas > 0 OR w.ant <> 0))',
      '   LEFT JOIN mae_terceros t ON t.TER_NIT = w.ter',
      '  ORDER BY w.cta, w.ter, r.k, IF(r.k = 1, w.mov_fec, NULL), IF(r.k = 1, w.mov_tipo, ''''),',
      '           IF(r.k = 1, w.mov_num, ''''), IF(r.k = 1, w.lmov_id, 0)');
    PREPARE s FROM @sql;
    EXECUTE s USING p_fecini, p_empresa, p_empresa, v_anio, p_empresa, v_desde, v_fin, p_ctaini,
                    p_ctafin, v_cierre, v_terceros;
    DEALLOCATE PREPARE s;
  END IF;
END;
