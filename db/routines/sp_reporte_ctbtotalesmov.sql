-- Totals by account of the accounting vouchers of a period: lines of "Activo"
-- vouchers of the company in the start date's year tables, dated from p_fecini
-- to p_fecfin, of the type p_tipo (every type when blank), every kind of type
-- when p_cierre is 'S', otherwise all but the closing kind (com_ctb_mov 'C').
-- One row per account, ordered by it:
-- tdeb, tcre and dif = tdeb - tcre; puc_ma "Aux" for a posting account of the
-- year's chart, blank when the chart lacks it (sin_plan 1 then). A year
-- without its voucher tables is refused ("Año Sin Tablas de Movimiento").
--
-- A period of whole months within the year reads movctb_totmes_YYYY (kept by
-- the lines' triggers, "Activo" vouchers only) instead of the lines.
CREATE OR REPLACE PROCEDURE sp_reporte_ctbtotalesmov(IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                                     IN p_fecfin DATE, IN p_tipo VARCHAR(5),
                                                     IN p_cierre VARCHAR(1))
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecini);
  DECLARE v_fechas INT DEFAULT 0;
  DECLARE v_meses INT DEFAULT 0;
  DECLARE v_tipo VARCHAR(5) DEFAULT RTRIM(IFNULL(p_tipo, ''));
  IF v_anio IS NOT NULL AND p_fecfin IS NOT NULL THEN
    IF (SELECT COUNT(*) FROM information_schema.tables
         WHERE table_schema = DATABASE()
           AND table_name IN (CONCAT('movctb_cab_', v_anio), CONCAT('movctb_det_', v_anio))) < 2
    THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento';
    END IF;
    SET v_fechas = 1;
    SET v_meses = DAY(p_fecini) = 1 AND p_fecfin = LAST_DAY(p_fecfin)
                  AND YEAR(p_fecfin) = v_anio AND p_fecfin >= p_fecini
                  AND (SELECT COUNT(*) FROM information_schema.tables
                        WHERE table_schema = DATABASE()
                          AND table_name = CONCAT('movctb_totmes_', v_anio)) = 1;
  END IF;
  IF v_fechas AND v_meses THEN
    SET @sql = CONCAT(
      'SELECT t.cuenta AS lmov_cta, IFNULL(MAX(p.puc_nom), '''') AS puc_nom,',
      '       IFNULL(MAX(p.puc_ma), '''') AS puc_ma, MAX(p.puc_cod) IS NULL AS sin_plan,',
      '       SUM(t.debito) AS tdeb,',
      '       SUM(t.credito) AS tcre, SUM(t.debito) - SUM(t.credito) AS dif',
      '  FROM movctb_totmes_', v_anio, ' t',
      '  LEFT JOIN mae_comprobantes m ON m.empresa = t.empresa AND m.com_cod = t.mov_tipo',
      '  LEFT JOIN mae_puc p ON p.empresa = t.empresa AND p.puc_ano = ?',
      '                     AND p.puc_cod = RPAD(t.cuenta, 20, ''0'')',
      ' WHERE t.empresa = ? AND t.mes BETWEEN ? AND ? AND t.lineas > 0',
      '   AND (? = '''' OR t.mov_tipo = ?)',
      '   AND (? = ''S'' OR IFNULL(m.com_ctb_mov, '''') <> ''C'')',
      ' GROUP BY t.cuenta ORDER BY t.cuenta');
    PREPARE s FROM @sql;
    EXECUTE s USING v_anio, p_empresa, MONTH(p_fecini), MONTH(p_fecfin), v_tipo, v_tipo,
                    p_cierre;
    DEALLOCATE PREPARE s;
  ELSEIF v_fechas THEN
    SET @sql = CONCAT(
      'SELECT d.lmov_cta, IFNULL(MAX(p.puc_nom), '''') AS puc_nom,',
      '       IFNULL(MAX(p.puc_ma), '''') AS puc_ma, MAX(p.puc_cod) IS NULL AS sin_plan,',
      '       SUM(d.lmov_debito) AS tdeb,',
      '       SUM(d.lmov_credito) AS tcre, SUM(d.lmov_debito) - SUM(d.lmov_credito) AS dif',
      '  FROM movctb_cab_', v_anio, ' c',
      '  JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
      '  LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo',
      '  LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ?',
      '                     AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'')',
      ' WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec BETWEEN ? AND ?',
      '   AND (? = '''' OR c.mov_tipo = ?)',
      '   AND (? = ''S'' OR IFNULL(m.com_ctb_mov, '''') <> ''C'')',
      ' GROUP BY d.lmov_cta ORDER BY d.lmov_cta');
    PREPARE s FROM @sql;
    EXECUTE s USING v_anio, p_empresa, p_fecini, p_fecfin, v_tipo, v_tipo, p_cierre;
    DEALLOCATE PREPARE s;
  ELSE
    SELECT '' AS lmov_cta, '' AS puc_nom, '' AS puc_ma, 0 AS sin_plan, 0.00 AS tdeb,
           0.00 AS tcre, 0.00 AS dif
      FROM DUAL WHERE FALSE;
  END IF;
END;
