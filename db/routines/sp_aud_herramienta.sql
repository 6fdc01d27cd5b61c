-- A maintenance tool's summary in the audit log:
-- sp_aud_herramienta(empresa, herramienta, descripcion, filas) writes one
-- aud_log row (evento 'HERRAMIENTA', tabla the tool's form, reg_id the rows
-- it touched) under the caller's own account and host and the server's
-- clock, inside the caller's transaction. Definer, since sessions only read
-- the log; it writes nothing else, and the account is the session's, so no
-- caller can write a row in another's name. Only a caller who may run the
-- tool writes its row: the tools' right in the company
-- (fn_derecho_herramientas), the renumbering an administrator.
CREATE OR REPLACE PROCEDURE sp_aud_herramienta(IN p_empresa INT UNSIGNED,
                                               IN p_herramienta VARCHAR(64),
                                               IN p_descripcion VARCHAR(500),
                                               IN p_filas BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  IF NOT (fn_cuenta_global(v_invocador)
          OR IF(p_herramienta = 'FRMRENUMCTB',
                EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A'),
                fn_derecho_herramientas(p_empresa))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Su usuario no tiene permiso para esa herramienta';
  END IF;
  INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, descripcion, reg_id)
  VALUES (IFNULL(p_empresa, 0), teskalf_hora_legal(), LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', 1), 80),
          LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', -1), 255), 'HERRAMIENTA', IFNULL(p_herramienta, ''),
          IFNULL(p_descripcion, ''), IFNULL(p_filas, 0));
END;
