-- The third parties of a report's condition (" and ( cab_nit = 1 or cab_nit =
-- 2)") as a JSON list of ids: each run of its digits, read as data and never
-- executed; a run of more than 20 significant digits names no one. NULL for
-- a blank condition (no filter); a condition without a usable id gives an
-- empty list, which selects nothing.
CREATE OR REPLACE FUNCTION teskalf_ids_terceros(p_condicion TEXT)
RETURNS TEXT DETERMINISTIC NO SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ids TEXT DEFAULT '[]';
  DECLARE v_i INT DEFAULT 1;
  DECLARE v_n INT DEFAULT CHAR_LENGTH(IFNULL(p_condicion, ''));
  DECLARE v_digitos VARCHAR(1000) DEFAULT '';
  DECLARE v_c CHAR(1);
  IF TRIM(IFNULL(p_condicion, '')) = '' THEN
    RETURN NULL;
  END IF;
  WHILE v_i <= v_n + 1 DO
    SET v_c = IF(v_i <= v_n, SUBSTRING(p_condicion, v_i, 1), ' ');
    IF v_c BETWEEN '0' AND '9' THEN
      SET v_digitos = CONCAT(v_digitos, v_c);
    ELSEIF v_digitos <> '' THEN
      SET v_digitos = IF(TRIM(LEADING '0' FROM v_digitos) = '', '0',
                         TRIM(LEADING '0' FROM v_digitos));
      IF CHAR_LENGTH(v_digitos) <= 20 AND NOT JSON_CONTAINS(v_ids, v_digitos) THEN
        SET v_ids = JSON_ARRAY_APPEND(v_ids, '$', CAST(v_digitos AS DECIMAL(20,0)));
      END IF;
      SET v_digitos = '';
    END IF;
    SET v_i = v_i + 1;
  END WHILE;
  RETURN v_ids;
END;
