-- Due date: the start date ('yyyy/mm/dd') moved forward by a number of
-- calendar days, as yyyymmdd. The kind 'n' (natural days) is the only one in
-- use; every kind counts calendar days. An impossible date gives NULL.
CREATE OR REPLACE FUNCTION Teskalfcalfecvence(p_fecha VARCHAR(10), p_dias INT, p_tipo CHAR(1))
RETURNS CHAR(8) DETERMINISTIC
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_inicio DATE DEFAULT teskalf_fecha(p_fecha, '%Y/%m/%d');
  IF v_inicio IS NULL OR p_dias IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN DATE_FORMAT(v_inicio + INTERVAL p_dias DAY, '%Y%m%d');
END;
