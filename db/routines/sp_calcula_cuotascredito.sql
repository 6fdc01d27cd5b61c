-- The instalment schedule of a credit: level instalments of the whole part of
-- the amount over p_cuotas months at the effective annual rate p_tasa (cut to
-- three decimals), the first due a month after p_fecha ('yyyy/mm/dd'). One
-- row per instalment, in order:
--   tmp_num      the instalment's number, 1 to p_cuotas
--   tmp_cuota    its value, capital plus interest
--   tmp_fec      its due date, 'yyyy/mm/dd': the base date plus that many
--                months, on the base's day or the month's last one
--   tmp_si       the balance before it
--   tmp_cap      its capital
--   tmp_int      its interest: the balance before it times the monthly rate
--   tmp_sf       the balance after it
--   tmp_acumcap, tmp_acumint, tmp_acumval  capital, interest and value so far
-- The monthly rate is (1 + r/100)^(1/12) - 1; the instalment, its interest
-- and so its capital are whole pesos rounded half away from zero; the last
-- instalment takes the residue, so the capital sums to the amount and the
-- last balance is 0. No rows for an amount below one peso, no instalments, a
-- negative rate or a date that is not one.
CREATE OR REPLACE PROCEDURE sp_calcula_cuotascredito(IN p_valor DECIMAL(24,6),
                                                     IN p_cuotas INT,
                                                     IN p_tasa DECIMAL(12,6),
                                                     IN p_fecha VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_p DECIMAL(20,0) DEFAULT FLOOR(IFNULL(p_valor, 0));
  DECLARE v_n INT DEFAULT IFNULL(p_cuotas, 0);
  DECLARE v_r DECIMAL(12,3) DEFAULT TRUNCATE(IFNULL(p_tasa, 0), 3);
  DECLARE v_base DATE DEFAULT NULL;
  DECLARE v_i DOUBLE DEFAULT 0;
  DECLARE v_c DECIMAL(20,0) DEFAULT 0;
  BEGIN
    -- A text that is no date leaves the base empty: nothing is scheduled.
    DECLARE CONTINUE HANDLER FOR SQLEXCEPTION SET v_base = NULL;
    SET v_base = STR_TO_DATE(p_fecha, '%Y/%m/%d');
  END;
  IF v_p >= 1 AND v_n >= 1 AND v_r >= 0 THEN
    SET v_i = POW(1 + v_r / 100, 1 / 12) - 1;
    -- Rounded as an exact decimal: ROUND of a double may round half to even.
    SET v_c = ROUND(CAST(IF(v_r = 0, v_p / v_n, v_p * v_i / (1 - POW(1 + v_i, -v_n)))
                         AS DECIMAL(30,6)), 0);
  END IF;
  -- The server stops a recursion at 1000 rows unless told; a refinancing
  -- reaches 9999 instalments.
  SET STATEMENT max_recursive_iterations = 10000 FOR
  WITH RECURSIVE s (k, si, interes, cap) AS (
    SELECT 1, v_p, ROUND(CAST(v_p * v_i AS DECIMAL(30,6)), 0),
           IF(v_n = 1, v_p,
              GREATEST(0, LEAST(v_c - ROUND(CAST(v_p * v_i AS DECIMAL(30,6)), 0), v_p)))
     WHERE v_p >= 1 AND v_n >= 1 AND v_r >= 0 AND v_base IS NOT NULL
    UNION ALL
    SELECT k + 1, si - cap, ROUND(CAST((si - cap) * v_i AS DECIMAL(30,6)), 0),
           IF(k + 1 = v_n, si - cap,
              GREATEST(0, LEAST(v_c - ROUND(CAST((si - cap) * v_i AS DECIMAL(30,6)), 0),
                                si - cap)))
      FROM s WHERE k < v_n)
  SELECT k AS tmp_num, cap + interes AS tmp_cuota,
         DATE_FORMAT(DATE_ADD(v_base, INTERVAL k MONTH), '%Y/%m/%d') AS tmp_fec,
         si AS tmp_si, cap AS tmp_cap, interes AS tmp_int, si - cap AS tmp_sf,
         SUM(cap) OVER (ORDER BY k) AS tmp_acumcap,
         SUM(interes) OVER (ORDER BY k) AS tmp_acumint,
         SUM(cap + interes) OVER (ORDER BY k) AS tmp_acumval
    FROM s
   ORDER BY k;
END;
