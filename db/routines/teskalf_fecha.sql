-- A date read from a text in a format, NULL when the text is no date of that
-- format (the 30th of February, month 13, a day, month or year 0). A routine
-- made in strict mode that called STR_TO_DATE itself would meet such a text
-- as an error in the server's words before it could tell the user in its
-- own.
CREATE OR REPLACE FUNCTION teskalf_fecha(p_texto VARCHAR(40), p_formato VARCHAR(40))
RETURNS DATE DETERMINISTIC NO SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_fecha DATE DEFAULT NULL;
  DECLARE CONTINUE HANDLER FOR SQLEXCEPTION, SQLWARNING SET v_fecha = NULL;
  SET v_fecha = STR_TO_DATE(p_texto, p_formato);
  IF YEAR(v_fecha) = 0 OR MONTH(v_fecha) = 0 OR DAY(v_fecha) = 0 THEN
    RETURN NULL;
  END IF;
  RETURN v_fecha;
END;
