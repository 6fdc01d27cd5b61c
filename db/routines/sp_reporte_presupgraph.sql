-- sp_reporte_presupgraph(cab_id, empresa, tipo): the budget chart's figures
-- (registro), "¬" separated: the header ¬Mes¬Presupuesto¬Ejecutado¬, then
-- one record a month, ¬Enero¬budget¬executed¬ ..., the sums of the posting
-- lines as sp_reporte_presup1 reads them (fn_presup_lineas_sql), whole
-- pesos without separators. Kind '03' (budget against execution by month)
-- is the only one; any other, a budget without posting lines or of another
-- company give no rows.
CREATE OR REPLACE PROCEDURE sp_reporte_presupgraph(IN p_cab INT UNSIGNED, IN p_empresa INT UNSIGNED,
                                                   IN p_tipo CHAR(2))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE i INT DEFAULT 1;
  -- Twelve copies of the lines' query: longer than a TEXT holds once the
  -- year has its ledger tables.
  DECLARE v_meses LONGTEXT DEFAULT '';
  IF p_tipo = '03' THEN
    WHILE i <= 12 DO
      SET v_meses = CONCAT(v_meses, ' UNION ALL SELECT ', i, ', CONCAT(''¬'', ',
                           QUOTE(ELT(i, 'Ene', 'Feb', 'Mar', 'Abr', 'May', 'Jun', 'Jul', 'Ago',
                                     'Sep', 'Oct', 'Nov', 'Dic')),
                           ', ''¬'', ROUND(SUM(b', i, ')), ''¬'', ROUND(SUM(e', i,
                           ')), ''¬'') FROM (', fn_presup_lineas_sql(p_cab, p_empresa),
                           ') x', i, ' WHERE lpresup_ma = ''Aux'' HAVING COUNT(*) > 0');
      SET i = i + 1;
    END WHILE;
    SET @presup_sql = CONCAT(
        'SELECT registro FROM (SELECT 0 AS orden, ''¬Mes¬Presupuesto¬Ejecutado¬'' AS registro',
        ' FROM presup_det d JOIN presup_cab c ON c.cab_id = d.cab_id WHERE d.cab_id = ', p_cab,
        ' AND c.empresa = ', p_empresa, ' AND d.lpresup_ma = ''Aux'' HAVING COUNT(*) > 0',
        v_meses, ') r ORDER BY orden');
    PREPARE s FROM @presup_sql;
    EXECUTE s;
    DEALLOCATE PREPARE s;
  END IF;
END;
