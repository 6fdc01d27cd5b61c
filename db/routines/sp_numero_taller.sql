-- The next work-order number of a company: SP_NUMERO_TALLER(empresa).
--
-- Locks the company's counter row (taller_consecutivos, con_id 1) until the
-- caller's transaction ends, stores the number after it and answers it as
-- `numero`, so a rolled-back reception gives its number back and a second
-- reception waits here until the first commits. A company without its row
-- gets one at its first reception, starting at 1. Sessions neither read
-- nor write the counter (a row they could read they could lock, holding every
-- reception); this procedure writes it. The caller must be able to work in the
-- company's workshop: an administrator of this database, a user with access
-- to the company holding the workshop right ("S", in any company, as for the
-- workshop's tables), or an account with global privileges (the rights'
-- copies sys_usuarios and sys_permisos read as they are: no session can
-- write, lock or shadow them).
CREATE OR REPLACE PROCEDURE SP_NUMERO_TALLER(IN p_empresa INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_numero BIGINT UNSIGNED;

  IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
          OR (EXISTS (SELECT 1 FROM sys_permisos
                       WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'emp')
              AND EXISTS (SELECT 1 FROM sys_permisos
                           WHERE id = v_invocador AND op_tipo = 'op' AND op_id_1 LIKE 'S%'))
          OR fn_cuenta_global(v_invocador)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No está autorizado para numerar órdenes de taller de la empresa';
  END IF;
  -- One statement makes the row or moves it on, holding its lock: no read of
  -- an absent key, so two first receptions do not deadlock on a gap.
  INSERT INTO taller_consecutivos (empresa, con_id, con_entrada) VALUES (p_empresa, 1, 2)
    ON DUPLICATE KEY UPDATE con_entrada = con_entrada + 1;
  SELECT con_entrada - 1 INTO v_numero
    FROM taller_consecutivos WHERE empresa = p_empresa AND con_id = 1;
  SELECT v_numero AS numero;
END;
