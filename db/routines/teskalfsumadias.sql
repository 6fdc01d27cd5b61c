-- A date text ('yyyy/mm/dd', or with '-') moved forward by a number of
-- calendar days: a lot's expiry from its production date and the product's
-- shelf life. An impossible date or no days gives NULL.
CREATE OR REPLACE FUNCTION teskalfsumadias(p_fecha VARCHAR(10), p_dias INT)
RETURNS DATE DETERMINISTIC
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_inicio DATE DEFAULT teskalf_fecha(REPLACE(p_fecha, '-', '/'), '%Y/%m/%d');
  IF v_inicio IS NULL OR p_dias IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN v_inicio + INTERVAL p_dias DAY;
END;
