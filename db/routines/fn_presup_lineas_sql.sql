-- fn_presup_lineas_sql(cab_id, empresa): the query of a budget's lines with
-- their budget (b0 the year, b1..b12 the months, changes included) and
-- executed (e0..e12) amounts, as the budget reports read them
-- (sp_reporte_presup1, sp_reporte_presupgraph). Executed is what the year's
-- ledger holds for the account and every account under it, as the balances
-- read it: the monthly totals of 'M' voucher types (a type missing from
-- mae_comprobantes counts as one), by the account's nature ("Cre" credit
-- minus debit, else debit minus credit); zero without the year's tables.
-- The ids are numbers, written into the text as digits.
CREATE OR REPLACE FUNCTION fn_presup_lineas_sql(p_cab INT UNSIGNED, p_empresa INT UNSIGNED)
  RETURNS TEXT
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ano SMALLINT UNSIGNED;
  DECLARE v_hay BOOLEAN DEFAULT FALSE;
  DECLARE i INT DEFAULT 0;
  DECLARE v_q TEXT DEFAULT '';
  DECLARE v_ejec TEXT;
  SELECT presup_ano INTO v_ano FROM presup_cab WHERE cab_id = p_cab AND empresa = p_empresa;
  IF v_ano IS NOT NULL THEN
    SET v_hay = (SELECT COUNT(*) FROM information_schema.tables
                  WHERE table_schema = DATABASE()
                    AND table_name = CONCAT('movctb_totmes_', v_ano)) = 1;
  END IF;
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
    SET i = i + 1;
  END WHILE;
  RETURN CONCAT('SELECT d.lpresup_cta, d.lpresup_cen, d.lpresup_mskcta, d.lpresup_ma,',
                ' IFNULL(p.puc_nom, '''') AS nom', v_q,
                ' FROM presup_det d JOIN presup_cab c ON c.cab_id = d.cab_id',
                ' LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = c.presup_ano',
                ' AND p.puc_cod = d.lpresup_cta',
                ' WHERE d.cab_id = ', p_cab, ' AND c.empresa = ', p_empresa);
END;
