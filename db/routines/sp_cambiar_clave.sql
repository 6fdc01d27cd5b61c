-- A user's password, row and account together.
--
-- SP_CLAVE_USUARIO(usuario) answers the row's hash (usuarios.clave, a column
-- sessions cannot read) of `usuario` to that user itself, an administrator of
-- this database or an account with global privileges; to anyone else, no row.
--
-- SP_CAMBIAR_CLAVE(usuario, clave, clave_bd) sets the password of `usuario`:
-- `clave` is the new Argon2id hash for usuarios, `clave_bd` the same password
-- as the server keeps it (common/session/native_password.h). A user may change its
-- own; an administrator of this database resets another's when nothing outside
-- this database depends on that account (SP_MANTENER_USUARIO "P" decides).
-- Refused inside a transaction, where the account step cannot run. The
-- row changes first; when the account step fails the row gets its former hash
-- back and the failure is raised; when that undo fails too, error 1180 says so
-- (row and account then disagree).
CREATE OR REPLACE PROCEDURE SP_CLAVE_USUARIO(IN p_usuario VARCHAR(100))
  READS SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_usuario VARCHAR(100) DEFAULT LOWER(RTRIM(IFNULL(p_usuario, '')));
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  SELECT u.clave
    FROM usuarios u
   WHERE u.id = v_usuario
     AND (v_usuario = v_invocador
          OR EXISTS (SELECT 1 FROM sys_usuarios a WHERE a.id = v_invocador AND a.tipo = 'A')
          OR EXISTS (SELECT 1 FROM mysql.global_priv
                      WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0'));
END;

CREATE OR REPLACE PROCEDURE SP_CAMBIAR_CLAVE(
  IN p_usuario VARCHAR(100), IN p_clave VARCHAR(255), IN p_clave_bd VARCHAR(255))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_usuario VARCHAR(100) DEFAULT LOWER(RTRIM(IFNULL(p_usuario, '')));
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_clave_bd VARCHAR(255) DEFAULT TRIM(IFNULL(p_clave_bd, ''));
  DECLARE v_anterior VARCHAR(255);

  -- The account step runs only outside a transaction: inside one the row's
  -- change and its undo would stay behind as a change nobody made.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Las cuentas de usuario no se cambian dentro de una transacción';
  END IF;
  IF IFNULL(p_clave, '') = '' OR NOT (CAST(v_clave_bd AS BINARY) REGEXP '^[A-Za-z0-9+/]{43}$') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La contraseña debe llegar cifrada como la guarda el servidor';
  END IF;
  IF NOT (v_usuario = v_invocador
          OR EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM mysql.global_priv
                      WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No está autorizado para cambiar la contraseña de otro usuario';
  END IF;
  SELECT MAX(clave) INTO v_anterior FROM usuarios WHERE id = v_usuario;
  IF v_anterior IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el usuario';
  END IF;

  UPDATE usuarios SET clave = p_clave, modif_usuario = v_invocador, modif_fecha = teskalf_hora_legal()
   WHERE id = v_usuario;
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      BEGIN
        DECLARE EXIT HANDLER FOR SQLEXCEPTION
          SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 1180,
            MESSAGE_TEXT = 'No se pudo cambiar la contraseña de la cuenta ni devolver la anterior a la fila del usuario';
        UPDATE usuarios SET clave = v_anterior WHERE id = v_usuario;
      END;
      RESIGNAL;
    END;
    CALL SP_MANTENER_USUARIO('P', v_usuario, v_clave_bd, '', '');
  END;
END;
