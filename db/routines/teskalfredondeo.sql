-- A money amount approximated to p_decimales places (0 to 8) as the
-- electronic-invoice annex's table reads: the digit after the last one kept
-- decides, 0-4 keeps, 6-9 raises; a 5 raises only when the digit after it is
-- odd (481.275 keeps 481.27, 481.2751 gives 481.28). The sign is kept; the
-- magnitude is approximated. Decimal arithmetic throughout, no floating point.
CREATE OR REPLACE FUNCTION teskalfredondeo(p_valor DECIMAL(38,10), p_decimales TINYINT)
  RETURNS DECIMAL(38,10)
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_escala DECIMAL(38,10) DEFAULT 1;
  DECLARE v_n DECIMAL(38,10);
  DECLARE v_ent DECIMAL(38,10);
  DECLARE v_sig INT;
  DECLARE v_tras INT;
  DECLARE i TINYINT DEFAULT 0;
  IF p_valor IS NULL THEN
    RETURN NULL;
  END IF;
  IF p_decimales IS NULL OR p_decimales > 8 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Decimales de redondeo inválidos';
  END IF;
  WHILE i < p_decimales DO
    SET v_escala = v_escala * 10, i = i + 1;
  END WHILE;
  SET v_n = ABS(p_valor) * v_escala;
  SET v_ent = FLOOR(v_n);
  SET v_sig = FLOOR((v_n - v_ent) * 10);
  SET v_tras = FLOOR((v_n - v_ent) * 100) MOD 10;
  IF v_sig > 5 OR (v_sig = 5 AND v_tras MOD 2 = 1) THEN
    SET v_ent = v_ent + 1;
  END IF;
  RETURN IF(p_valor < 0, -1, 1) * v_ent / v_escala;
END;
