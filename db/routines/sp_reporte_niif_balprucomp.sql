-- The NIIF reports read a company's two sets of books: a PCGA company and
-- its NIIF twin (empresas.emp_pcga of the NIIF company names the PCGA one).
-- The PCGA chart maps each account to the NIIF chart (mae_puc.puc_ctbnalniif;
-- blank: the same code), as sp_kernel_copiar_niif carries the vouchers.

-- The NIIF company of a company's pair: itself when it is a NIIF company
-- linked to a PCGA one, else the NIIF company linked to it (the lowest code);
-- NULL without a twin.
CREATE OR REPLACE FUNCTION fn_niif_gemela(p_empresa INT UNSIGNED) RETURNS INT UNSIGNED
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v INT UNSIGNED;
  SET v = (SELECT cod FROM empresas
            WHERE cod = p_empresa AND tipo_ctb = 'NIIF' AND emp_pcga > 0);
  IF v IS NULL THEN
    SET v = (SELECT MIN(cod) FROM empresas WHERE tipo_ctb = 'NIIF' AND emp_pcga = p_empresa);
  END IF;
  RETURN v;
END;

-- A chart row's code (the chart pads it with zeros to 20): its first level
-- of the level structure after which only zeros follow; without levels, the
-- code without its trailing zeros.
CREATE OR REPLACE FUNCTION fn_niif_codigo(p_cod VARCHAR(20), p_desc VARCHAR(20))
  RETURNS VARCHAR(20)
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_i INT DEFAULT 1;
  DECLARE v_largo INT DEFAULT 0;
  DECLARE v_d CHAR(1);
  WHILE v_i <= 20 DO
    SET v_d = SUBSTRING(IFNULL(p_desc, ''), v_i, 1);
    IF v_d NOT BETWEEN '1' AND '9' THEN
      SET v_i = 21;
    ELSE
      SET v_largo = v_largo + CAST(v_d AS UNSIGNED);
      IF v_largo >= CHAR_LENGTH(p_cod)
         OR TRIM(TRAILING '0' FROM SUBSTRING(p_cod, v_largo + 1)) = '' THEN
        RETURN LEFT(p_cod, v_largo);
      END IF;
      SET v_i = v_i + 1;
    END IF;
  END WHILE;
  RETURN IF(TRIM(TRAILING '0' FROM p_cod) = '', p_cod, TRIM(TRAILING '0' FROM p_cod));
END;

-- The cut codes of a NIIF report, shared by its statements: the accounts of
-- the statement's CTE `cuentas` (cuenta and four sums a1 to a4) cut by the
-- levels of the NIIF chart (bound: its company and year, twice), each code
-- summing the accounts that begin with it, as the CTEs `mascaras` to `sumas`
-- (codigo, nivel, a1 to a4) that follow the statement's own.
CREATE OR REPLACE FUNCTION fn_niif_cortes() RETURNS TEXT
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
  RETURN CONCAT(
      ' mascaras AS (',
      '  SELECT c.cuenta, MAX(pos.n) AS n FROM cuentas c',
      '    JOIN pos ON pos.n <= CHAR_LENGTH(c.cuenta)',
      '    JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ?',
      '                  AND p.puc_cod = RPAD(LEFT(c.cuenta, pos.n), 20, ''0'')',
      '   WHERE LEFT(p.puc_desc, 1) BETWEEN ''1'' AND ''9''',
      '   GROUP BY c.cuenta),',
      ' largos AS (',
      '  SELECT m.cuenta, 1 AS k, CAST(LEFT(p.puc_desc, 1) AS UNSIGNED) AS largo,',
      '         CAST(p.puc_desc AS CHAR(20)) AS descr',
      '    FROM mascaras m',
      '    JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ?',
      '                  AND p.puc_cod = RPAD(LEFT(m.cuenta, m.n), 20, ''0'')',
      '  UNION ALL',
      '  SELECT cuenta, k + 1, largo + CAST(SUBSTRING(descr, k + 1, 1) AS UNSIGNED), descr',
      '    FROM largos WHERE k < 20 AND SUBSTRING(descr, k + 1, 1) BETWEEN ''1'' AND ''9''),',
      ' cortes AS (',
      '  SELECT cuenta, k, largo FROM largos WHERE largo <= CHAR_LENGTH(cuenta)',
      '  UNION ALL',
      '  SELECT c.cuenta, IFNULL(h.k, 0) + 1, CHAR_LENGTH(c.cuenta) FROM cuentas c',
      '    LEFT JOIN (SELECT cuenta, MAX(k) AS k, MAX(largo) AS largo FROM largos',
      '                WHERE largo <= CHAR_LENGTH(cuenta) GROUP BY cuenta) h',
      '           ON h.cuenta = c.cuenta',
      '   WHERE h.largo IS NULL OR h.largo <> CHAR_LENGTH(c.cuenta)),',
      ' codigos AS (',
      '  SELECT codigo, nivel FROM (',
      '    SELECT LEFT(cuenta, largo) AS codigo, k AS nivel,',
      '           ROW_NUMBER() OVER (PARTITION BY LEFT(cuenta, largo) ORDER BY cuenta) AS rn',
      '      FROM cortes) x WHERE rn = 1),',
      ' sumas AS (',
      '  SELECT o.codigo, o.nivel, SUM(c.a1) AS a1, SUM(c.a2) AS a2, SUM(c.a3) AS a3,',
      '         SUM(c.a4) AS a4',
      '    FROM cuentas c',
      '    JOIN pos ON pos.n <= CHAR_LENGTH(c.cuenta)',
      '    JOIN codigos o ON o.codigo = LEFT(c.cuenta, pos.n)',
      '   GROUP BY o.codigo, o.nivel)');

-- The comparative trial balance at a cut-off date: per code and level of the
-- NIIF chart of the cut-off year (the posted accounts cut by the chart's
-- levels, as balancePorNiveles cuts them), temp_sf the NIIF books' balance
-- at the cut-off, temp_sa the PCGA books' balance of the accounts mapped
-- into it, temp_va their difference, temp_gva the chart row's group. The
-- ledger's rule set: "Activo" vouchers from January 1 to the cut-off, every
-- kind (closings included); whole months from movctb_totmes_YYYY, the cut
-- month's days from the lines. A branch, cost centre or project (blank: all)
-- reads the lines of the whole period. Account range on the NIIF code.
-- Reads only; no rows without a twin or without the year's tables.
CREATE OR REPLACE PROCEDURE sp_reporte_niif_balprucomp(
    IN p_empresa INT UNSIGNED, IN p_anio INT, IN p_ctaini VARCHAR(20), IN p_ctafin VARCHAR(20),
    IN p_corte VARCHAR(10), IN p_suc VARCHAR(5), IN p_cen VARCHAR(5), IN p_proy VARCHAR(5))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_niif INT UNSIGNED DEFAULT fn_niif_gemela(p_empresa);
  DECLARE v_pcga INT UNSIGNED;
  DECLARE v_corte DATE DEFAULT STR_TO_DATE(p_corte, '%Y/%m/%d');
  DECLARE v_suc VARCHAR(5) DEFAULT NULLIF(TRIM(p_suc), '');
  DECLARE v_cen VARCHAR(5) DEFAULT NULLIF(TRIM(p_cen), '');
  DECLARE v_proy VARCHAR(5) DEFAULT NULLIF(TRIM(p_proy), '');
  DECLARE v_meses INT DEFAULT 0;
  DECLARE v_desde DATE;
  DECLARE v_anio INT;
  -- EXECUTE IMMEDIATE takes no function call: the shared CTEs first.
  DECLARE v_cortes TEXT DEFAULT fn_niif_cortes();
  SET v_pcga = (SELECT emp_pcga FROM empresas WHERE cod = v_niif);
  SET v_anio = YEAR(v_corte);
  IF v_niif IS NULL OR v_corte IS NULL OR v_anio <> p_anio
     OR (SELECT COUNT(*) FROM information_schema.tables
          WHERE table_schema = DATABASE()
            AND table_name IN (CONCAT('movctb_cab_', v_anio), CONCAT('movctb_det_', v_anio),
                               CONCAT('movctb_totmes_', v_anio))) <> 3 THEN
    -- The report's columns, no rows.
    SELECT '' AS temp_msk, '' AS temp_nom, 0 AS temp_niv, 0.00 AS temp_sf, 0.00 AS temp_sa,
           0.00 AS temp_va, '' AS temp_gva
      FROM DUAL WHERE FALSE;
  ELSE
    -- Whole months from the totals unless a filter needs the lines.
    IF v_suc IS NULL AND v_cen IS NULL AND v_proy IS NULL THEN
      SET v_meses = MONTH(v_corte) - IF(v_corte = LAST_DAY(v_corte), 0, 1);
    END IF;
    SET v_desde = MAKEDATE(v_anio, 1) + INTERVAL v_meses MONTH;
    EXECUTE IMMEDIATE CONCAT(
      'WITH RECURSIVE',
      ' pos AS (SELECT 1 AS n UNION ALL SELECT n + 1 FROM pos WHERE n < 20),',
      -- the period's sums per company and account as posted
      ' posteadas AS (',
      '  SELECT t.empresa, t.cuenta, t.debito AS deb, t.credito AS cre',
      '    FROM movctb_totmes_', v_anio, ' t',
      '   WHERE t.empresa IN (?, ?) AND t.mes <= ?',
      '  UNION ALL',
      '  SELECT c.empresa, d.lmov_cta, d.lmov_debito, d.lmov_credito',
      '    FROM movctb_cab_', v_anio, ' c',
      '    JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
      '   WHERE c.empresa IN (?, ?) AND c.mov_estado = ''Activo''',
      '     AND c.mov_fec BETWEEN ? AND ?',
      '     AND (? IS NULL OR d.lmov_suc = ?) AND (? IS NULL OR d.lmov_cen = ?)',
      '     AND (? IS NULL OR d.lmov_proy = ?)),',
      -- each on its NIIF code: the PCGA accounts through the mapping
      ' cuentas AS (',
      '  SELECT IF(x.empresa = ?, x.cuenta,',
      '            IF(TRIM(IFNULL(p.puc_ctbnalniif, '''')) = '''', x.cuenta,',
      '               TRIM(p.puc_ctbnalniif))) AS cuenta,',
      '         SUM(IF(x.empresa = ?, x.deb, 0)) AS a1,',
      '         SUM(IF(x.empresa = ?, x.cre, 0)) AS a2,',
      '         SUM(IF(x.empresa = ?, 0, x.deb)) AS a3,',
      '         SUM(IF(x.empresa = ?, 0, x.cre)) AS a4',
      '    FROM posteadas x',
      '    LEFT JOIN mae_puc p ON p.empresa = x.empresa AND p.puc_ano = ?',
      '                       AND p.puc_cod = RPAD(x.cuenta, 20, ''0'') AND x.empresa <> ?',
      '   GROUP BY 1',
      '  HAVING cuenta BETWEEN ? AND ?),',
      v_cortes,
      ' SELECT y.codigo AS temp_msk, y.nombre AS temp_nom, y.nivel AS temp_niv,',
      '        y.sf AS temp_sf, y.sa AS temp_sa, y.sf - y.sa AS temp_va, y.grupo AS temp_gva',
      '   FROM (SELECT s.codigo, IFNULL(p.puc_nom, '''') AS nombre, s.nivel,',
      '                IFNULL(p.puc_gru, '''') AS grupo,',
      '                IF(p.puc_nat = ''Cre'', s.a2 - s.a1,',
      '                   s.a1 - s.a2) AS sf,',
      '                IF(p.puc_nat = ''Cre'', s.a4 - s.a3,',
      '                   s.a3 - s.a4) AS sa',
      '           FROM sumas s',
      '           LEFT JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ?',
      '                              AND p.puc_cod = RPAD(s.codigo, 20, ''0'')) y',
      '  ORDER BY y.codigo')
      USING v_niif, v_pcga, v_meses, v_niif, v_pcga, v_desde, v_corte, v_suc, v_suc, v_cen,
            v_cen, v_proy, v_proy, v_niif, v_niif, v_niif, v_niif, v_niif, v_anio, v_niif,
            p_ctaini, p_ctafin, v_niif, v_anio, v_niif, v_anio, v_niif, v_anio;
  END IF;
END;
