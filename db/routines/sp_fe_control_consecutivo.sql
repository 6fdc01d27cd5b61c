-- The numbering of a voucher type over a date range ("yyyy/mm/dd"), across
-- the years of the range: rows (tmp_num1, tmp_num2) with the keys
-- '01num_ini' and '02num_fin' (first and last number), '03num_regs' (the
-- documents found), '04num_cons' (the numbers from first to last) and
-- '05Faltantes' (how many of those no document holds), then one row per
-- missing number in tmp_num1, the first 10,000 of them. Only numbers written
-- with digits alone count.
CREATE OR REPLACE PROCEDURE sp_fe_control_consecutivo(IN p_empresa BIGINT, IN p_tipo VARCHAR(5),
                                                      IN p_desde VARCHAR(10),
                                                      IN p_hasta VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT teskalf_fecha(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT teskalf_fecha(p_hasta, '%Y/%m/%d');
  DECLARE v_sql LONGTEXT DEFAULT '';
  IF v_desde IS NULL OR v_hasta IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de consulta inválida';
  END IF;
  SET @fe_emp = p_empresa, @fe_tip = RTRIM(IFNULL(p_tipo, '')), @fe_desde = v_desde,
      @fe_hasta = v_hasta;
  FOR t IN (SELECT SUBSTRING(table_name, 12) AS anio FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_name REGEXP '^movinv_cab_[0-9]{4}$'
               AND CAST(SUBSTRING(table_name, 12) AS UNSIGNED) BETWEEN YEAR(v_desde) AND YEAR(v_hasta)
             ORDER BY 1) DO
    SET v_sql = CONCAT(v_sql, IF(v_sql = '', '', ' UNION ALL '),
                       'SELECT CAST(cab_num AS UNSIGNED) AS n FROM movinv_cab_', t.anio,
                       ' WHERE empresa = @fe_emp AND cab_tip = @fe_tip',
                       ' AND cab_fec BETWEEN @fe_desde AND @fe_hasta',
                       ' AND cab_num REGEXP ''^[0-9]{1,18}$''');
  END FOR;
  IF v_sql = '' THEN
    SET v_sql = 'SELECT CAST(0 AS UNSIGNED) AS n FROM DUAL WHERE FALSE';
  END IF;
  EXECUTE IMMEDIATE CONCAT(
    'WITH RECURSIVE d AS (', v_sql, '),',
    ' u AS (SELECT DISTINCT n FROM d),',
    ' r AS (SELECT MIN(n) AS ini, MAX(n) AS fin, (SELECT COUNT(*) FROM d) AS regs,',
    ' COUNT(*) AS dist FROM u),',
    ' h AS (SELECT n, LEAD(n) OVER (ORDER BY n) AS sig FROM u),',
    ' g AS (SELECT n + 1 AS f, sig, 1 AS k FROM h WHERE sig > n + 1',
    ' UNION ALL SELECT f + 1, sig, k + 1 FROM g WHERE f + 1 < sig AND k < 10000),',
    ' l AS (SELECT f FROM g ORDER BY f LIMIT 10000)',
    ' SELECT tmp_num1, tmp_num2 FROM (',
    ' SELECT ''01num_ini'' AS tmp_num1, CAST(IFNULL(ini, 0) AS CHAR) AS tmp_num2, 1 AS o, 0 AS f FROM r',
    ' UNION ALL SELECT ''02num_fin'', CAST(IFNULL(fin, 0) AS CHAR), 2, 0 FROM r',
    ' UNION ALL SELECT ''03num_regs'', CAST(regs AS CHAR), 3, 0 FROM r',
    ' UNION ALL SELECT ''04num_cons'', CAST(IF(dist = 0, 0, fin - ini + 1) AS CHAR), 4, 0 FROM r',
    ' UNION ALL SELECT ''05Faltantes'', CAST(IF(dist = 0, 0, fin - ini + 1 - dist) AS CHAR), 5, 0 FROM r',
    ' UNION ALL SELECT CAST(f AS CHAR), '''', 6, f FROM l',
    ') x ORDER BY o, f');
END;
