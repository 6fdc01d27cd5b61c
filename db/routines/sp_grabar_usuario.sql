-- What an administrator of this database (a user of kind 'A', SESSION_USER())
-- or an account with global privileges changes in usuarios and usu_permisos,
-- which sessions cannot write themselves.
--
-- SP_GRABAR_USUARIO(usuario, nombre, tipo, nit, suc, clave, clave_bd) writes the
-- user's row and makes its account a session account here (SP_MANTENER_USUARIO
-- "N"). `clave` is the Argon2id hash for the row and `clave_bd` the same
-- password as the server keeps it (common/session/native_password.h); both blank keep
-- an existing user's password. A new user needs them. Refused inside a
-- transaction, where the account step cannot run. When the account step
-- fails the row is put back as it was and the failure raised; when that undo
-- fails too, error 1180 says so.
--
-- SP_GRABAR_PERMISO(modo, empresa, usuario, op_tipo, op_id_1, op_id_2, op_com)
-- adds (modo "A") or removes (modo "E") one row of usu_permisos.
CREATE OR REPLACE PROCEDURE SP_GRABAR_USUARIO(
  IN p_usuario VARCHAR(100), IN p_nombre VARCHAR(100), IN p_tipo VARCHAR(1),
  IN p_nit BIGINT UNSIGNED, IN p_suc VARCHAR(5), IN p_clave VARCHAR(255), IN p_clave_bd VARCHAR(255))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_usuario VARCHAR(100) DEFAULT LOWER(RTRIM(IFNULL(p_usuario, '')));
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_tipo VARCHAR(1) DEFAULT UPPER(IFNULL(p_tipo, ''));
  DECLARE v_clave VARCHAR(255) DEFAULT IFNULL(p_clave, '');
  DECLARE v_clave_bd VARCHAR(255) DEFAULT TRIM(IFNULL(p_clave_bd, ''));
  DECLARE v_existe BOOLEAN;
  DECLARE v_nombre VARCHAR(100);
  DECLARE v_anterior_clave VARCHAR(255);
  DECLARE v_anterior_tipo VARCHAR(1);
  DECLARE v_nit BIGINT UNSIGNED;
  DECLARE v_suc VARCHAR(5);

  -- The account step runs only outside a transaction: inside one the row's
  -- change and its undo would stay behind as a change nobody made.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Las cuentas de usuario no se cambian dentro de una transacción';
  END IF;
  IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM mysql.global_priv
                      WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Solo un administrador puede mantener los usuarios';
  END IF;
  IF NOT (CAST(v_usuario AS BINARY) REGEXP '^[a-z0-9_.-]{1,20}$') OR v_usuario IN ('root', 'public') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Identificación de usuario inválida';
  END IF;
  IF v_tipo = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tipo de usuario inválido';
  END IF;
  IF (v_clave = '') <> (v_clave_bd = '') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La contraseña debe llegar cifrada como la guarda el servidor';
  END IF;

  SELECT COUNT(*) > 0, MAX(nombre), MAX(clave), MAX(tipo), MAX(nit), MAX(suc)
    INTO v_existe, v_nombre, v_anterior_clave, v_anterior_tipo, v_nit, v_suc
    FROM usuarios WHERE id = v_usuario;
  IF NOT v_existe AND v_clave = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La contraseña no puede estar vacía';
  END IF;

  IF v_existe THEN
    UPDATE usuarios
       SET nombre = IFNULL(p_nombre, ''), tipo = v_tipo, nit = IFNULL(p_nit, 0), suc = IFNULL(p_suc, ''),
           clave = IF(v_clave = '', clave, v_clave), modif_usuario = v_invocador, modif_fecha = teskalf_hora_legal()
     WHERE id = v_usuario;
  ELSE
    INSERT INTO usuarios (id, nombre, clave, tipo, nit, suc, crea_usuario, crea_fecha)
    VALUES (v_usuario, IFNULL(p_nombre, ''), v_clave, v_tipo, IFNULL(p_nit, 0), IFNULL(p_suc, ''),
            v_invocador, teskalf_hora_legal());
  END IF;
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      BEGIN
        DECLARE EXIT HANDLER FOR SQLEXCEPTION
          SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 1180,
            MESSAGE_TEXT = 'No se pudo mantener la cuenta del usuario ni devolver su fila a como estaba';
        IF v_existe THEN
          UPDATE usuarios
             SET nombre = v_nombre, clave = v_anterior_clave, tipo = v_anterior_tipo, nit = v_nit, suc = v_suc
           WHERE id = v_usuario;
        ELSE
          DELETE FROM usuarios WHERE id = v_usuario;
        END IF;
      END;
      RESIGNAL;
    END;
    CALL SP_MANTENER_USUARIO('N', v_usuario, v_clave_bd, '', '');
  END;
END;

CREATE OR REPLACE PROCEDURE SP_GRABAR_PERMISO(
  IN p_modo VARCHAR(1), IN p_empresa INT UNSIGNED, IN p_usuario VARCHAR(100), IN p_op_tipo VARCHAR(3),
  IN p_op_id_1 VARCHAR(2), IN p_op_id_2 VARCHAR(1), IN p_op_com VARCHAR(20))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_modo VARCHAR(1) DEFAULT UPPER(IFNULL(p_modo, ''));
  DECLARE v_usuario VARCHAR(100) DEFAULT LOWER(RTRIM(IFNULL(p_usuario, '')));
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));

  IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM mysql.global_priv
                      WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No está autorizado para cambiar los permisos de otro usuario';
  END IF;
  IF v_modo = 'A' THEN
    INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com)
    VALUES (p_empresa, v_usuario, IFNULL(p_op_tipo, ''), IFNULL(p_op_id_1, ''), IFNULL(p_op_id_2, ''),
            IFNULL(p_op_com, ''));
  ELSEIF v_modo = 'E' THEN
    DELETE FROM usu_permisos
     WHERE empresa = p_empresa AND id = v_usuario AND op_tipo = IFNULL(p_op_tipo, '')
       AND op_id_1 = IFNULL(p_op_id_1, '') AND op_id_2 = IFNULL(p_op_id_2, '')
       AND op_com = IFNULL(p_op_com, '');
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Modo de mantenimiento de permisos inválido';
  END IF;
END;
