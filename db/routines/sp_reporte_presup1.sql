-- sp_reporte_presup1(cab_id, empresa): the budget report's records
-- (presup_reg), "¬" separated, in order: the budget
--   ¬PRESUPUESTO¬id¬name¬year¬date¬responsible¬
-- one per line, in chart order,
--   ¬LINEA¬code¬name¬kind¬budget¬executed¬difference¬% executed¬
--     then January to December: budget¬executed¬ (fields 9 to 32)
-- and the posting lines' totals ¬TOTAL¬budget¬executed¬difference¬% executed¬.
-- A line's budget is its amounts with its changes (presup_mov). Executed is
-- what the year's ledger holds for the account and every account under it,
-- as the balances read it: the monthly totals of 'M' voucher types (a type
-- missing from mae_comprobantes counts as one), by the account's nature
-- ("Cre" credit minus debit, else debit minus credit); zero without the
-- year's tables. A budget without lines, or of another company, gives no
-- rows. Amounts are written with two decimals and thousands separators.
CREATE OR REPLACE PROCEDURE sp_reporte_presup1(IN p_cab INT UNSIGNED, IN p_empresa INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ano SMALLINT UNSIGNED;
  DECLARE v_hay BOOLEAN DEFAULT FALSE;
  DECLARE i INT DEFAULT 0;
  DECLARE v_q TEXT DEFAULT '';
  DECLARE v_meses TEXT DEFAULT '';
  DECLARE v_ejec TEXT;
  SELECT presup_ano INTO v_ano FROM presup_cab WHERE cab_id = p_cab AND empresa = p_empresa;
  IF v_ano IS NOT NULL THEN
    SET v_hay = (SELECT COUNT(*) FROM information_schema.tables
                  WHERE table_schema = DATABASE()
                    AND table_name = CONCAT('movctb_totmes_', v_ano)) = 1;
  END IF;
  -- The inner query: each line's budget (b0..b12) and executed (e0..e12).
  WHILE i <= 12 DO
    SET v_ejec = IF(v_hay, CONCAT(
        '(SELECT IFNULL(SUM(IF(p.puc_nat = ''Cre'', t.credito - t.debito, t.debito - t.credito)), 0)',
        ' FROM movctb_totmes_', v_ano, ' t LEFT JOIN mae_comprobantes k',
        ' ON k.empresa = t.empresa AND k.com_cod = t.mov_tipo',
        ' WHERE t.empresa = c.empresa AND IFNULL(k.com_ctb_mov, ''M'') = ''M''',
        ' AND t.cuenta LIKE CONCAT(IFNULL(teskalmskcod2(d.lpresup_cta, p.puc_desc), d.lpresup_cta), ''%'')',
        IF(i = 0, '', CONCAT(' AND t.mes = ', i)), ')'), '0');
    SET v_q = CONCAT(v_q, ', d.lpresup_', LPAD(i, 2, '0'),
                     ' + IFNULL((SELECT SUM(m.lpresup_', LPAD(i, 2, '0'),
                     ') FROM presup_mov m WHERE m.id_det = d.id_det), 0) AS b', i,
                     ', ', v_ejec, ' AS e', i);
    IF i > 0 THEN
      SET v_meses = CONCAT(v_meses, ', FORMAT(b', i, ', 2), ''¬'', FORMAT(e', i, ', 2), ''¬''');
    END IF;
    SET i = i + 1;
  END WHILE;
  SET v_q = CONCAT('SELECT d.lpresup_cta, d.lpresup_cen, d.lpresup_mskcta, d.lpresup_ma,',
                   ' IFNULL(p.puc_nom, '''') AS nom', v_q,
                   ' FROM presup_det d JOIN presup_cab c ON c.cab_id = d.cab_id',
                   ' LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = c.presup_ano',
                   ' AND p.puc_cod = d.lpresup_cta',
                   ' WHERE d.cab_id = ', p_cab, ' AND c.empresa = ', p_empresa);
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
