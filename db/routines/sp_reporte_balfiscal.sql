-- The fiscal reconciliation of a company's year: every account of the year's
-- chart down to the level asked (the level counts the groups of its mask
-- puc_desc), in code order, with its book balance at 31 December by its
-- nature (the monthly totals of every account under it, closing vouchers
-- left out: the balance the year ends with before it is closed), its fiscal
-- adjustments (movctb_cab_fiscal of every account under it) and the fiscal
-- balance, the plain sum of both. tmp_cta_ma is 'Aux' for a postable account.
-- A year without movement tables lists its chart with book balances of 0.
CREATE OR REPLACE PROCEDURE sp_reporte_balfiscal(IN p_empresa INT UNSIGNED, IN p_ano INT,
                                                 IN p_nivel INT)
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_totales VARCHAR(300) DEFAULT
    'SELECT NULL AS cuenta, 0 AS debito, 0 AS credito FROM DUAL WHERE FALSE';
  IF p_ano BETWEEN 1900 AND 9999 AND EXISTS (
       SELECT 1 FROM information_schema.tables
        WHERE table_schema = DATABASE() AND table_name = CONCAT('movctb_totmes_', p_ano)) THEN
    SET v_totales = CONCAT(
      'SELECT t.cuenta, SUM(t.debito) AS debito, SUM(t.credito) AS credito',
      ' FROM movctb_totmes_', p_ano, ' t',
      ' LEFT JOIN mae_comprobantes k ON k.empresa = t.empresa AND k.com_cod = t.mov_tipo',
      ' WHERE t.empresa = ? AND IFNULL(k.com_ctb_mov, ''M'') <> ''C'' GROUP BY t.cuenta');
  END IF;
  SET @sql = CONCAT(
    'SELECT p.cod AS tmp_cod_cta, p.puc_nom AS tmp_nom_cta, p.nivel AS tmp_cta_nivel,',
    '  IF(LOWER(p.puc_ma) = ''aux'', ''Aux'', ''May'') AS tmp_cta_ma,',
    '  IF(p.puc_nat LIKE ''C%'', ''Cre'', ''Deb'') AS tmp_cta_nat,',
    '  CAST(IFNULL(s.saldo, 0) AS DECIMAL(18,2)) AS tmp_sfctb,',
    '  CAST(IFNULL(f.ajuste, 0) AS DECIMAL(18,2)) AS tmp_ajfis,',
    '  CAST(IFNULL(s.saldo, 0) + IFNULL(f.ajuste, 0) AS DECIMAL(18,2)) AS tmp_sffis',
    ' FROM (SELECT teskalmskcod2(puc_cod, puc_desc) AS cod, puc_nom, puc_ma, puc_nat,',
    '         IF(puc_desc REGEXP ''^[1-9]'', CHAR_LENGTH(REGEXP_SUBSTR(puc_desc, ''^[1-9]+'')),',
    '            CASE CHAR_LENGTH(TRIM(TRAILING ''0'' FROM puc_cod)) WHEN 1 THEN 1 WHEN 2 THEN 2',
    '            ELSE CHAR_LENGTH(TRIM(TRAILING ''0'' FROM puc_cod)) DIV 2 + 1 END) AS nivel',
    '       FROM mae_puc WHERE empresa = ? AND puc_ano = ?) p',
    ' LEFT JOIN (SELECT c.cod, SUM(IF(c.puc_nat LIKE ''C%'', a.credito - a.debito,',
    '                                 a.debito - a.credito)) AS saldo',
    '            FROM (SELECT teskalmskcod2(puc_cod, puc_desc) AS cod, puc_nat FROM mae_puc',
    '                   WHERE empresa = ? AND puc_ano = ?) c',
    '            JOIN (', v_totales, ') a ON a.cuenta LIKE CONCAT(c.cod, ''%'')',
    '           GROUP BY c.cod) s ON s.cod = p.cod',
    ' LEFT JOIN (SELECT c.cod, SUM(j.fis_valor) AS ajuste',
    '            FROM (SELECT DISTINCT teskalmskcod2(puc_cod, puc_desc) AS cod FROM mae_puc',
    '                   WHERE empresa = ? AND puc_ano = ?) c',
    '            JOIN movctb_cab_fiscal j ON j.empresa = ? AND j.fis_ano = ?',
    '                                    AND j.fis_cta LIKE CONCAT(c.cod, ''%'')',
    '           GROUP BY c.cod) f ON f.cod = p.cod',
    ' WHERE p.nivel <= ?',
    ' ORDER BY p.cod');
  IF v_totales LIKE '%movctb_totmes_%' THEN
    PREPARE s FROM @sql;
    EXECUTE s USING p_empresa, p_ano, p_empresa, p_ano, p_empresa, p_empresa, p_ano, p_empresa,
                    p_ano, p_nivel;
  ELSE
    PREPARE s FROM @sql;
    EXECUTE s USING p_empresa, p_ano, p_empresa, p_ano, p_empresa, p_ano, p_empresa, p_ano,
                    p_nivel;
  END IF;
  DEALLOCATE PREPARE s;
END;
