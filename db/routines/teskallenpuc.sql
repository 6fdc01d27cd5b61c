-- The significant length of an account code from its level descriptor
-- (mae_puc.puc_desc): the sum of the level lengths, from the left, up to the
-- first character whose low four bits are zero (a '0', a blank). Kept in two
-- digits, as the account mask reads it. "1122000..." gives 6.
CREATE OR REPLACE FUNCTION teskallenpuc(p_desc VARCHAR(20))
RETURNS INT DETERMINISTIC NO SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_texto CHAR(20) DEFAULT RPAD(IFNULL(p_desc, ''), 20, ' ');
  DECLARE v_i INT DEFAULT 1;
  DECLARE v_suma INT DEFAULT 0;
  DECLARE v_digito INT;
  WHILE v_i <= 20 DO
    SET v_digito = ASCII(SUBSTRING(v_texto, v_i, 1)) & 15;
    IF v_digito = 0 THEN
      RETURN v_suma;
    END IF;
    SET v_suma = (v_suma + v_digito) MOD 100, v_i = v_i + 1;
  END WHILE;
  RETURN v_suma;
END;
