-- The NIIF opening statement of financial position of a year: the balance
-- sheet's codes (classes 1 to 3) of the NIIF chart of the year, the posted
-- accounts cut by its levels as balancePorNiveles cuts them; temp_sa the
-- PCGA books' balances at the end of the year before (every "Activo" voucher
-- of that year, through the mapping of that year's PCGA chart), temp_db and
-- temp_cr the NIIF company's opening lines of the year (types of kind 'S'),
-- temp_sf the result by the code's nature. The pair as in fn_niif_gemela;
-- account range on the NIIF code. Reads only; no rows without a twin.
CREATE OR REPLACE PROCEDURE sp_reporte_niif_esfa(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                 IN p_ctaini VARCHAR(20),
                                                 IN p_ctafin VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_niif INT UNSIGNED DEFAULT fn_niif_gemela(p_empresa);
  DECLARE v_pcga INT UNSIGNED;
  DECLARE v_antes INT DEFAULT p_anio - 1;
  DECLARE v_hay_antes BOOLEAN;
  -- EXECUTE IMMEDIATE takes no function call: the shared CTEs first.
  DECLARE v_cortes TEXT DEFAULT fn_niif_cortes();
  SET v_pcga = (SELECT emp_pcga FROM empresas WHERE cod = v_niif);
  SET v_hay_antes = (SELECT COUNT(*) FROM information_schema.tables
                      WHERE table_schema = DATABASE()
                        AND table_name = CONCAT('movctb_totmes_', v_antes)) = 1;
  IF v_niif IS NULL
     OR (SELECT COUNT(*) FROM information_schema.tables
          WHERE table_schema = DATABASE() AND table_name = CONCAT('movctb_totmes_', p_anio)) = 0
  THEN
    SELECT '' AS temp_msk, '' AS temp_nom, 0 AS temp_niv, 0.00 AS temp_sa, 0.00 AS temp_db,
           0.00 AS temp_cr, 0.00 AS temp_sf
      FROM DUAL WHERE FALSE;
  ELSE
    EXECUTE IMMEDIATE CONCAT(
      'WITH RECURSIVE',
      ' pos AS (SELECT 1 AS n UNION ALL SELECT n + 1 FROM pos WHERE n < 20),',
      ' posteadas AS (',
      -- the PCGA year before, whole, on its NIIF codes
      IF(v_hay_antes, CONCAT(
      '  SELECT IF(TRIM(IFNULL(p.puc_ctbnalniif, '''')) = '''', t.cuenta,',
      '            TRIM(p.puc_ctbnalniif)) AS cuenta,',
      '         t.debito AS ant_deb, t.credito AS ant_cre, 0 AS deb, 0 AS cre',
      '    FROM movctb_totmes_', v_antes, ' t',
      '    LEFT JOIN mae_puc p ON p.empresa = t.empresa AND p.puc_ano = ?',
      '                       AND p.puc_cod = RPAD(t.cuenta, 20, ''0'')',
      '   WHERE t.empresa = ?',
      '  UNION ALL'),
      -- none: the same two values bound, no row
      '  SELECT CAST(? AS CHAR(20)), ?, 0, 0, 0 FROM DUAL WHERE FALSE UNION ALL'),
      -- the NIIF opening of the year
      '  SELECT t.cuenta, 0, 0, t.debito, t.credito',
      '    FROM movctb_totmes_', p_anio, ' t',
      '    JOIN mae_comprobantes m ON m.empresa = t.empresa AND m.com_cod = t.mov_tipo',
      '   WHERE t.empresa = ? AND m.com_ctb_mov = ''S''),',
      ' cuentas AS (',
      '  SELECT cuenta, SUM(ant_deb) AS a1, SUM(ant_cre) AS a2, SUM(deb) AS a3, SUM(cre) AS a4',
      '    FROM posteadas',
      '   WHERE LEFT(cuenta, 1) IN (''1'', ''2'', ''3'') AND cuenta BETWEEN ? AND ?',
      '   GROUP BY cuenta),',
      v_cortes,
      ' SELECT y.codigo AS temp_msk, y.nombre AS temp_nom, y.nivel AS temp_niv, y.sa AS temp_sa,',
      '        y.deb AS temp_db, y.cre AS temp_cr,',
      '        y.sa + IF(y.credito, y.cre - y.deb, y.deb - y.cre) AS temp_sf',
      '   FROM (SELECT s.codigo, IFNULL(p.puc_nom, '''') AS nombre, s.nivel, s.a3 AS deb, s.a4 AS cre,',
      '                p.puc_nat = ''Cre'' AS credito,',
      '                IF(p.puc_nat = ''Cre'', s.a2 - s.a1, s.a1 - s.a2) AS sa',
      '           FROM sumas s',
      '           LEFT JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ?',
      '                              AND p.puc_cod = RPAD(s.codigo, 20, ''0'')) y',
      '  ORDER BY y.codigo')
      USING v_antes, v_pcga, v_niif, p_ctaini, p_ctafin, v_niif, p_anio, v_niif, p_anio, v_niif,
            p_anio;
  END IF;
END;
