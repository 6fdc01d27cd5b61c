-- Whether a day is a Colombian public holiday (Ley 51 de 1983): 1 January,
-- 1 May, 20 July, 7 August, 8 and 25 December where they fall; 6 January,
-- 19 March, 29 June, 15 August, 12 October, 1 and 11 November on the Monday
-- on or after them; Maundy Thursday and Good Friday, and the Ascension,
-- Corpus Christi and Sacred Heart on the Mondays 43, 64 and 71 days after
-- Easter Sunday (the Gregorian computus).
CREATE OR REPLACE FUNCTION fn_nom_festivo(p_dia DATE)
  RETURNS TINYINT
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE y INT DEFAULT YEAR(p_dia);
  DECLARE a INT DEFAULT y % 19;
  DECLARE b INT DEFAULT y DIV 100;
  DECLARE c INT DEFAULT y % 100;
  DECLARE h INT;
  DECLARE l INT;
  DECLARE m INT;
  DECLARE v_pascua DATE;
  DECLARE v_dia DATE;
  IF p_dia IS NULL THEN
    RETURN 0;
  END IF;
  IF DATE_FORMAT(p_dia, '%m%d') IN ('0101', '0501', '0720', '0807', '1208', '1225') THEN
    RETURN 1;
  END IF;
  SET h = (19 * a + b - b DIV 4 - (b - (b + 8) DIV 25 + 1) DIV 3 + 15) % 30;
  SET l = (32 + 2 * (b % 4) + 2 * (c DIV 4) - h - c % 4) % 7;
  SET m = (a + 11 * h + 22 * l) DIV 451;
  SET v_pascua = MAKEDATE(y, 1) + INTERVAL ((h + l - 7 * m + 114) DIV 31) - 1 MONTH
                 + INTERVAL ((h + l - 7 * m + 114) % 31) DAY;
  IF p_dia IN (v_pascua - INTERVAL 3 DAY, v_pascua - INTERVAL 2 DAY, v_pascua + INTERVAL 43 DAY,
               v_pascua + INTERVAL 64 DAY, v_pascua + INTERVAL 71 DAY) THEN
    RETURN 1;
  END IF;
  -- The movable ones: a Monday that is the first Monday on or after its date.
  IF WEEKDAY(p_dia) = 0 THEN
    FOR k IN 0 .. 6 DO
      SET v_dia = p_dia - INTERVAL k DAY;
      IF DATE_FORMAT(v_dia, '%m%d') IN ('0106', '0319', '0629', '0815', '1012', '1101', '1111') THEN
        RETURN 1;
      END IF;
    END FOR;
  END IF;
  RETURN 0;
END;
