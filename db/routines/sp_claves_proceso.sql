-- The passwords of the protected tools and their audit rows. The tools' right
-- is the option "Y" of the session's company (usu_permisos) or the
-- administrator kind, read from the copies of the users and rights
-- (sys_usuarios, sys_permisos), which no session writes, reads or locks; the
-- caller is SESSION_USER(), which no session can shadow.
--
-- fn_derecho_herramientas(empresa): whether the caller holds that right. As
-- its definer, to read the copies; it answers only of its own caller.
CREATE OR REPLACE FUNCTION fn_derecho_herramientas(p_empresa INT UNSIGNED)
  RETURNS BOOLEAN
  READS SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  RETURN EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
      OR EXISTS (SELECT 1 FROM sys_permisos
                  WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                    AND op_id_1 = 'Y');
END;

-- SP_GRABAR_CLAVE_PROCESO(proceso, hash): an administrator sets a tool's
-- password (the hash made by the program; the text never reaches the server).
-- The change goes into the audit log without the hash.
CREATE OR REPLACE PROCEDURE SP_GRABAR_CLAVE_PROCESO(IN p_proceso VARCHAR(20),
                                                    IN p_hash VARCHAR(255))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  IF NOT EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A') THEN
    SIGNAL SQLSTATE '42000' SET MESSAGE_TEXT = 'Solo un administrador puede asignar las claves de los procesos';
  END IF;
  IF p_proceso IS NULL OR p_proceso NOT IN ('SQL', 'COSTOS2012') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Proceso no reconocido';
  END IF;
  IF p_hash IS NULL OR p_hash NOT LIKE '$argon2id$%' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La clave no está cifrada';
  END IF;
  INSERT INTO sys_claves_proceso (proceso, clave_hash, modif_usuario, modif_fecha)
  VALUES (p_proceso, p_hash, v_invocador, teskalf_hora_legal())
  ON DUPLICATE KEY UPDATE clave_hash = VALUES(clave_hash), modif_usuario = VALUES(modif_usuario),
                          modif_fecha = VALUES(modif_fecha);
  INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion)
  VALUES (0, teskalf_hora_legal(), LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', 1), 80),
          LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', -1), 255), 'Modificación',
          'sys_claves_proceso', p_proceso, 'Clave del proceso cambiada');
END;

-- SP_CLAVE_PROCESO(empresa, proceso): the process's hash, as one row, to a
-- caller holding the tools' right in that company; no row to anyone else or
-- while no password is set (the program tells the two apart by
-- fn_derecho_herramientas first, and takes an error as a refusal).
CREATE OR REPLACE PROCEDURE SP_CLAVE_PROCESO(IN p_empresa INT UNSIGNED, IN p_proceso VARCHAR(20))
  READS SQL DATA
  SQL SECURITY DEFINER
BEGIN
  IF NOT fn_derecho_herramientas(p_empresa) THEN
    SIGNAL SQLSTATE '42000' SET MESSAGE_TEXT = 'No tiene derecho a usar esta herramienta';
  END IF;
  SELECT clave_hash FROM sys_claves_proceso WHERE proceso = p_proceso;
END;

-- SP_AUDITA_PROCESO(empresa, proceso, texto): before a protected tool runs,
-- its row in the audit log (evento 'SQL' for a free statement, 'PROCESO'
-- otherwise) under the caller's account and host and the server's clock, with
-- the full text; its id comes back as one row (id) for the outcome. Committed on its own, so
-- a statement that fails or hangs still leaves its row.
CREATE OR REPLACE PROCEDURE SP_AUDITA_PROCESO(IN p_empresa INT UNSIGNED, IN p_proceso VARCHAR(20),
                                              IN p_texto MEDIUMTEXT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  IF NOT fn_derecho_herramientas(p_empresa) THEN
    SIGNAL SQLSTATE '42000' SET MESSAGE_TEXT = 'No tiene derecho a usar esta herramienta';
  END IF;
  INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, descripcion, texto)
  VALUES (IFNULL(p_empresa, 0), teskalf_hora_legal(), LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', 1), 80),
          LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', -1), 255),
          IF(p_proceso = 'SQL', 'SQL', 'PROCESO'), LEFT(IFNULL(p_proceso, ''), 64),
          LEFT(IFNULL(p_texto, ''), 500), p_texto);
  SELECT LAST_INSERT_ID() AS id;
END;

-- SP_AUDITA_RESULTADO(id, filas, error): the outcome of the run that row
-- announced, once, and only by the account that wrote it: the rows touched in
-- reg_id, the server's error (if any) in descripcion. A row already closed
-- is left as it is.
CREATE OR REPLACE PROCEDURE SP_AUDITA_RESULTADO(IN p_id BIGINT UNSIGNED, IN p_filas BIGINT UNSIGNED,
                                                IN p_error VARCHAR(500))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  UPDATE aud_log
     SET reg_id = IFNULL(p_filas, 0), codigo = IF(IFNULL(p_error, '') = '', 'OK', 'ERROR'),
         descripcion = IF(IFNULL(p_error, '') = '', descripcion, LEFT(p_error, 500))
   WHERE id = p_id AND evento IN ('SQL', 'PROCESO') AND codigo = ''
     AND usuario = LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', 1), 80)
     AND ip = LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', -1), 255);
END;
