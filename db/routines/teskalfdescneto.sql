-- A line's discount without the taxes its price includes, as the line entry
-- works it out: divided by 1 + the included rates (to 4 decimals), cut to the
-- cent.
CREATE OR REPLACE FUNCTION teskalfdescneto(p_desc DECIMAL(18,4), p_poriva DECIMAL(7,3),
                                           p_inciva TINYINT, p_porico DECIMAL(7,3),
                                           p_incico TINYINT)
  RETURNS DECIMAL(18,4)
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_incluida DECIMAL(9,4) DEFAULT
    IF(p_inciva = 1 AND p_poriva > 0, TRUNCATE(p_poriva, 2), 0) +
    IF(p_incico = 1 AND p_porico > 0, TRUNCATE(p_porico, 2), 0);
  IF v_incluida = 0 THEN
    RETURN ABS(p_desc);
  END IF;
  RETURN TRUNCATE(ABS(p_desc) / (1 + TRUNCATE(v_incluida / 100, 4)), 2);
END;
