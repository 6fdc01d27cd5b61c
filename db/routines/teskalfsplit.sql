-- Part p_parte (from 1) of p_texto split at p_separador: the whole text for
-- part 1 when the separator is not in it, blank past the last part.
-- teskalfsplit(USER(), '@', 1) is the connection's user without its host.
CREATE OR REPLACE FUNCTION teskalfsplit(p_texto TEXT, p_separador VARCHAR(20), p_parte INT)
  RETURNS TEXT
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_partes INT;
  IF p_texto IS NULL OR p_parte IS NULL OR p_parte < 1 THEN
    RETURN '';
  END IF;
  IF p_separador IS NULL OR p_separador = '' THEN
    RETURN IF(p_parte = 1, p_texto, '');
  END IF;
  SET v_partes = (CHAR_LENGTH(p_texto) - CHAR_LENGTH(REPLACE(p_texto, p_separador, '')))
                 DIV CHAR_LENGTH(p_separador) + 1;
  IF p_parte > v_partes THEN
    RETURN '';
  END IF;
  RETURN SUBSTRING_INDEX(SUBSTRING_INDEX(p_texto, p_separador, p_parte), p_separador, -1);
END;
