-- An account code as users see it: the groups of puc_cod that the level mask
-- puc_desc records (one digit per group, '0' after the last), single blanks
-- between, at most 20 characters. Typed back as it stands, it gives the same
-- puc_cod and puc_desc again.
CREATE OR REPLACE FUNCTION teskalmskcod(p_cod VARCHAR(20), p_desc VARCHAR(20))
RETURNS VARCHAR(20) DETERMINISTIC
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_res VARCHAR(60) DEFAULT '';
  DECLARE v_pos INT DEFAULT 1;
  DECLARE v_i INT DEFAULT 1;
  DECLARE v_n INT;
  WHILE v_i <= CHAR_LENGTH(p_desc) AND SUBSTRING(p_desc, v_i, 1) BETWEEN '1' AND '9' DO
    SET v_n = SUBSTRING(p_desc, v_i, 1);
    SET v_res = IF(v_i = 1, SUBSTRING(p_cod, v_pos, v_n),
                   CONCAT(v_res, ' ', SUBSTRING(p_cod, v_pos, v_n)));
    SET v_pos = v_pos + v_n;
    SET v_i = v_i + 1;
  END WHILE;
  IF v_res = '' THEN
    -- No mask recorded: the code without its filling zeros.
    SET v_res = TRIM(TRAILING '0' FROM p_cod);
  END IF;
  RETURN LEFT(v_res, 20);
END;
