-- A year's period locks: SP_GRABAR_BLOQUEO(empresa, año, marcas, cierre)
-- writes the row of movctb_bloqueo, each month's mark from `marcas` (twelve
-- characters "0"/"1", January first) and the year's closing, made if the year
-- had none. Sessions only read movctb_bloqueo, administrators too: the locks
-- change only here, for a caller holding the tools' right of the company (the
-- option "Y" that opens the form, or an administrator: fn_derecho_herramientas)
-- or an account with global privileges (the installation), and every change
-- is in the audit log with its account. Anyone else is refused (SQLSTATE
-- 45000), as is a mark that is not "0" or "1". The year is the form's four
-- digits as typed, with no range of its own (a two-digit entry is a year of
-- two leading zeros).
CREATE OR REPLACE PROCEDURE SP_GRABAR_BLOQUEO(IN p_empresa INT UNSIGNED, IN p_ano INT,
                                             IN p_marcas VARCHAR(12), IN p_cierre TINYINT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  IF NOT (fn_derecho_herramientas(p_empresa) OR fn_cuenta_global(v_invocador)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Su usuario no tiene permiso para bloquear o desbloquear períodos';
  END IF;
  IF p_ano IS NULL OR p_ano NOT BETWEEN 0 AND 9999 OR p_marcas IS NULL
     OR CAST(p_marcas AS BINARY) NOT REGEXP '^[01]{12}$' OR p_cierre IS NULL
     OR p_cierre NOT IN (0, 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Bloqueo de período no válido';
  END IF;
  INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_ene, blq_feb, blq_mar, blq_abr, blq_may,
                              blq_jun, blq_jul, blq_ago, blq_sep, blq_oct, blq_nov, blq_dic, blq_cie)
  VALUES (p_empresa, p_ano, SUBSTRING(p_marcas, 1, 1), SUBSTRING(p_marcas, 2, 1),
          SUBSTRING(p_marcas, 3, 1), SUBSTRING(p_marcas, 4, 1), SUBSTRING(p_marcas, 5, 1),
          SUBSTRING(p_marcas, 6, 1), SUBSTRING(p_marcas, 7, 1), SUBSTRING(p_marcas, 8, 1),
          SUBSTRING(p_marcas, 9, 1), SUBSTRING(p_marcas, 10, 1), SUBSTRING(p_marcas, 11, 1),
          SUBSTRING(p_marcas, 12, 1), p_cierre)
  ON DUPLICATE KEY UPDATE
    blq_ene = VALUES(blq_ene), blq_feb = VALUES(blq_feb), blq_mar = VALUES(blq_mar),
    blq_abr = VALUES(blq_abr), blq_may = VALUES(blq_may), blq_jun = VALUES(blq_jun),
    blq_jul = VALUES(blq_jul), blq_ago = VALUES(blq_ago), blq_sep = VALUES(blq_sep),
    blq_oct = VALUES(blq_oct), blq_nov = VALUES(blq_nov), blq_dic = VALUES(blq_dic),
    blq_cie = VALUES(blq_cie);
END;
