-- The mixer time to charge on a plant dispatch: the minutes from the arrival
-- (p_llegada) to the end of the unloading (p_fin), an end before the arrival
-- being past midnight, less the customer's allowance (p_limite), all 'HH:MM'.
-- One row, `cantidad`: those minutes in hours with two decimals rounded half
-- away from zero, 0 when they are not positive. A blank or unreadable time
-- counts as 00:00.
CREATE OR REPLACE PROCEDURE sp_calcula_tiempomixer(IN p_llegada VARCHAR(10),
                                                   IN p_fin VARCHAR(10),
                                                   IN p_limite VARCHAR(10))
  NO SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_llegada INT DEFAULT 0;
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_limite INT DEFAULT 0;
  DECLARE v_minutos INT DEFAULT 0;
  SET v_llegada = IF(TRIM(IFNULL(p_llegada, '')) REGEXP '^[0-9]{1,2}:[0-9]{2}$',
                     CAST(SUBSTRING_INDEX(TRIM(p_llegada), ':', 1) AS UNSIGNED) * 60
                       + CAST(SUBSTRING_INDEX(TRIM(p_llegada), ':', -1) AS UNSIGNED), 0);
  SET v_fin = IF(TRIM(IFNULL(p_fin, '')) REGEXP '^[0-9]{1,2}:[0-9]{2}$',
                 CAST(SUBSTRING_INDEX(TRIM(p_fin), ':', 1) AS UNSIGNED) * 60
                   + CAST(SUBSTRING_INDEX(TRIM(p_fin), ':', -1) AS UNSIGNED), 0);
  SET v_limite = IF(TRIM(IFNULL(p_limite, '')) REGEXP '^[0-9]{1,2}:[0-9]{2}$',
                    CAST(SUBSTRING_INDEX(TRIM(p_limite), ':', 1) AS UNSIGNED) * 60
                      + CAST(SUBSTRING_INDEX(TRIM(p_limite), ':', -1) AS UNSIGNED), 0);
  SET v_minutos = v_fin - v_llegada;
  IF v_minutos < 0 THEN
    SET v_minutos = v_minutos + 1440;
  END IF;
  SET v_minutos = v_minutos - v_limite;
  -- DECIMAL arithmetic: ROUND on an exact value rounds half away from zero.
  SELECT CAST(IF(v_minutos > 0, ROUND(CAST(v_minutos AS DECIMAL(10,0)) / 60, 2), 0)
              AS DECIMAL(8,2)) AS cantidad;
END;
