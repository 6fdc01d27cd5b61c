-- The third parties of the condition the reports form builds
-- (" and ( lmov_ter = 1 or lmov_ter = 2) ") in the temporary table tmp_aux_ter
-- (nit): each run of its digits, read as data and never executed; a run of
-- more than 20 significant digits names no one. The auxiliaries that run as
-- their definer call it (a session makes no temporary tables); no session is
-- granted it.
CREATE OR REPLACE PROCEDURE sp_aux_terceros(IN p_terceros VARCHAR(1000))
BEGIN
  DECLARE v_i INT DEFAULT 1;
  DECLARE v_n INT DEFAULT CHAR_LENGTH(IFNULL(p_terceros, ''));
  DECLARE v_digitos VARCHAR(1000) DEFAULT '';
  DECLARE v_c CHAR(1);
  DROP TEMPORARY TABLE IF EXISTS tmp_aux_ter;
  CREATE TEMPORARY TABLE tmp_aux_ter (nit DECIMAL(30,0) NOT NULL PRIMARY KEY) ENGINE = Aria;
  WHILE v_i <= v_n + 1 DO
    SET v_c = IF(v_i <= v_n, SUBSTRING(p_terceros, v_i, 1), ' ');
    IF v_c BETWEEN '0' AND '9' THEN
      SET v_digitos = CONCAT(v_digitos, v_c);
    ELSEIF v_digitos <> '' THEN
      IF CHAR_LENGTH(TRIM(LEADING '0' FROM v_digitos)) <= 20 THEN
        INSERT IGNORE INTO tmp_aux_ter VALUES (CAST(v_digitos AS DECIMAL(30,0)));
      END IF;
      SET v_digitos = '';
    END IF;
    SET v_i = v_i + 1;
  END WHILE;
END;
