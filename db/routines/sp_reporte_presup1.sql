-- sp_reporte_presup1(cab_id, empresa): the budget report's records
-- (presup_reg), "¬" separated, in order: the budget
--   ¬PRESUPUESTO¬id¬name¬year¬date¬responsible¬
-- one per line, in chart order,
--   ¬LINEA¬code¬name¬kind¬budget¬executed¬difference¬% executed¬
--     then January to December: budget¬executed¬ (fields 8 to 31)
-- and the posting lines' totals ¬TOTAL¬budget¬executed¬difference¬% executed¬.
-- A line's budget is its amounts with its changes (presup_mov), executed
-- what the year's ledger holds (fn_presup_lineas_sql). A budget without
-- lines, or of another company, gives no rows. Amounts are written with two
-- decimals and thousands separators.
CREATE OR REPLACE PROCEDURE sp_reporte_presup1(IN p_cab INT UNSIGNED, IN p_empresa INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE i INT DEFAULT 1;
  DECLARE v_q TEXT DEFAULT fn_presup_lineas_sql(p_cab, p_empresa);
  DECLARE v_meses TEXT DEFAULT '';
  WHILE i <= 12 DO
    SET v_meses = CONCAT(v_meses, ', FORMAT(b', i, ', 2), ''¬'', FORMAT(e', i, ', 2), ''¬''');
    SET i = i + 1;
  END WHILE;
  SET @presup_sql = CONCAT(
      'SELECT presup_reg FROM (',
      'SELECT 0 AS orden, '''' AS cta, '''' AS cen, CONCAT(''¬PRESUPUESTO¬'', c.cab_id, ''¬'',',
      ' c.presup_nom, ''¬'', c.presup_ano, ''¬'', c.presup_fec, ''¬'', IFNULL(v.TER_NOMBRE, ''''),',
      ' ''¬'') AS presup_reg FROM presup_cab c LEFT JOIN vterceros v',
      ' ON v.TER_NIT = c.presup_responsable WHERE c.cab_id = ', p_cab, ' AND c.empresa = ',
      p_empresa, ' AND EXISTS (SELECT 1 FROM presup_det WHERE cab_id = c.cab_id)',
      ' UNION ALL SELECT 1, lpresup_cta, lpresup_cen, CONCAT(''¬LINEA¬'', lpresup_mskcta, ''¬'',',
      ' nom, ''¬'', lpresup_ma, ''¬'', FORMAT(b0, 2), ''¬'', FORMAT(e0, 2), ''¬'',',
      ' FORMAT(b0 - e0, 2), ''¬'', IF(b0 = 0, '''', FORMAT(e0 * 100 / b0, 1)), ''¬''', v_meses,
      ') FROM (', v_q, ') x',
      ' UNION ALL SELECT 2, '''', '''', CONCAT(''¬TOTAL¬'', FORMAT(SUM(b0), 2), ''¬'',',
      ' FORMAT(SUM(e0), 2), ''¬'', FORMAT(SUM(b0 - e0), 2), ''¬'',',
      ' IF(SUM(b0) = 0, '''', FORMAT(SUM(e0) * 100 / SUM(b0), 1)), ''¬'') FROM (', v_q,
      ') y WHERE lpresup_ma = ''Aux'' HAVING COUNT(*) > 0',
      ') r ORDER BY orden, cta, cen');
  PREPARE s FROM @presup_sql;
  EXECUTE s;
  DEALLOCATE PREPARE s;
END;
