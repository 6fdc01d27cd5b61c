-- The next work-order number of a company: SP_NUMERO_TALLER(empresa).
--
-- Orders are read by their number alone, so a number goes to one order of the
-- database whichever company receives it. The database's row (empresa 0,
-- con_id 1) holds the next number of all the companies; the company's own row
-- (con_id 1) may be set ahead of it. The number given is the greater of the
-- two, and both rows are left at that number plus one. The database's row is
-- locked first, until the caller's transaction ends, so a rolled-back
-- reception gives its number back and a second reception, of any company,
-- waits here until the first commits. The first call makes the database's row
-- from the stored counters and orders; a company without its row gets one at
-- its first reception. Sessions neither read nor write the counters (a row
-- they could read they could lock, holding every reception); this procedure
-- writes them. The caller must be able to work in the company's workshop: an
-- administrator of this database, a user with access to the company holding
-- the workshop right ("S", in any company, as for the workshop's tables), or
-- an account with global privileges (the rights' copies sys_usuarios and
-- sys_permisos read as they are: no session can write, lock or shadow them).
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
  IF NOT EXISTS (SELECT 1 FROM taller_consecutivos WHERE empresa = 0 AND con_id = 1) THEN
    INSERT IGNORE INTO taller_consecutivos (empresa, con_id, con_entrada)
      SELECT 0, 1, GREATEST(IFNULL(MAX(c.con_entrada), 1),
                            IFNULL((SELECT MAX(m.mov_id) FROM taller_movimiento m), 0) + 1)
        FROM taller_consecutivos c WHERE c.con_id = 1;
  END IF;
  SELECT con_entrada INTO v_numero
    FROM taller_consecutivos WHERE empresa = 0 AND con_id = 1 FOR UPDATE;
  SELECT GREATEST(v_numero, IFNULL(MAX(con_entrada), 1)) INTO v_numero
    FROM taller_consecutivos WHERE empresa = p_empresa AND con_id = 1 FOR UPDATE;
  INSERT INTO taller_consecutivos (empresa, con_id, con_entrada) VALUES (p_empresa, 1, v_numero + 1)
    ON DUPLICATE KEY UPDATE con_entrada = v_numero + 1;
  UPDATE taller_consecutivos SET con_entrada = v_numero + 1 WHERE empresa = 0 AND con_id = 1;
  SELECT v_numero AS numero;
END;
