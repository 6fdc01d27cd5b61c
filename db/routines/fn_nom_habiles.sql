-- The working days from one date to another, both included: Monday to
-- Saturday, public holidays out (fn_nom_festivo). The days of a vacation are
-- counted so (CST art. 186: fifteen working days a year).
CREATE OR REPLACE FUNCTION fn_nom_habiles(p_desde DATE, p_hasta DATE)
  RETURNS INT
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_dia DATE DEFAULT p_desde;
  DECLARE v_n INT DEFAULT 0;
  WHILE v_dia <= p_hasta DO
    IF WEEKDAY(v_dia) < 6 AND fn_nom_festivo(v_dia) = 0 THEN
      SET v_n = v_n + 1;
    END IF;
    SET v_dia = v_dia + INTERVAL 1 DAY;
  END WHILE;
  RETURN v_n;
END;
