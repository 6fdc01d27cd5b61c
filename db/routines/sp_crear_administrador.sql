-- The first administrator: SP_CREAR_ADMINISTRADOR(clave, clave_bd).
--
-- While usuarios is empty, and only then, makes the row of "admin" (kind 'A',
-- `clave` its Argon2id hash) and its database account 'admin'@'%' (`clave_bd`
-- the same password as the server keeps it, common/session/native_password.h), a
-- session account of this database. The login asks, on its own account,
-- before anyone is known; the check reads usuarios, which no session can
-- write or hide behind a temporary table of its own.
--
-- An account "admin" that another database already grants keeps its password:
-- it becomes this database's administrator only when `clave_bd` is that
-- password, so an empty database on the server gives no way into another one.
--
-- Row and account go together: when the account step fails the row is taken
-- out again and the failure raised as error 1396 (the account could not be
-- made, as its refusals are); when that undo fails too, error 1180 says so
-- (row without account: the login then refuses "admin"). Any other error is
-- the row's.
CREATE OR REPLACE PROCEDURE SP_CREAR_ADMINISTRADOR(IN p_clave VARCHAR(255), IN p_clave_bd VARCHAR(255))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_clave_bd VARCHAR(255) DEFAULT TRIM(IFNULL(p_clave_bd, ''));
  DECLARE v_existe BOOLEAN;
  DECLARE v_otras BOOLEAN;
  DECLARE v_actual VARCHAR(255);
  DECLARE v_banco VARCHAR(64) DEFAULT '';
  DECLARE v_base VARCHAR(400) DEFAULT CONCAT('`', REPLACE(REPLACE(REPLACE(DATABASE(), '`', '``'), '_', '\\_'),
                                                         '%', '\\%'), '`');
  -- Accounts and grants commit on their own: inside a caller's transaction
  -- they would commit its work, so they run only outside one.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Las cuentas de usuario no se cambian dentro de una transacción';
  END IF;

  IF IFNULL(p_clave, '') = '' OR NOT (CAST(v_clave_bd AS BINARY) REGEXP '^[A-Za-z0-9+/]{43}$') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La contraseña debe llegar cifrada como la guarda el servidor';
  END IF;
  IF EXISTS (SELECT 1 FROM usuarios) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ya hay usuarios en el sistema';
  END IF;
  IF EXISTS (SELECT 1 FROM mysql.global_priv
              WHERE User = 'admin' AND (Host <> '%' OR JSON_VALUE(Priv, '$.access') <> '0')) THEN
    SIGNAL SQLSTATE '45000'
      SET MYSQL_ERRNO = 1396, MESSAGE_TEXT = 'La cuenta no puede ser administrada por el sistema';
  END IF;
  SELECT COUNT(*) > 0, MAX(JSON_VALUE(Priv, '$.authentication_string'))
    INTO v_existe, v_actual
    FROM mysql.global_priv WHERE User = 'admin' AND Host = '%';
  -- The image bank's grants are this database's own (every company database
  -- of the server gives the same).
  IF EXISTS (SELECT 1 FROM information_schema.tables
              WHERE table_schema = DATABASE() AND table_name = 'sys_banco_imagenes') THEN
    SET v_banco = IFNULL((SELECT nombre FROM sys_banco_imagenes WHERE id = 1), '');
  END IF;
  SET v_otras = EXISTS (SELECT 1 FROM mysql.db
                         WHERE User = 'admin' AND Host = '%' AND NOT (DATABASE() LIKE Db))
             OR EXISTS (SELECT 1 FROM mysql.tables_priv
                         WHERE User = 'admin' AND Host = '%' AND Db <> DATABASE()
                           AND Db <> v_banco)
             OR EXISTS (SELECT 1 FROM mysql.procs_priv
                         WHERE User = 'admin' AND Host = '%' AND Db <> DATABASE());
  IF v_existe AND v_otras AND NOT (v_actual <=> v_clave_bd) THEN
    SIGNAL SQLSTATE '45000'
      SET MYSQL_ERRNO = 1396, MESSAGE_TEXT = 'La cuenta admin ya existe en el servidor con otra contraseña';
  END IF;

  INSERT INTO usuarios (id, nombre, clave, tipo, crea_usuario, crea_fecha)
  VALUES ('admin', 'Administrador', p_clave, 'A', 'admin', teskalf_hora_legal());
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      DECLARE v_mensaje TEXT;
      GET DIAGNOSTICS CONDITION 1 v_mensaje = MESSAGE_TEXT;
      BEGIN
        DECLARE EXIT HANDLER FOR SQLEXCEPTION
          SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 1180,
            MESSAGE_TEXT = 'No se pudo crear la cuenta de admin ni retirar su fila de usuarios';
        DELETE FROM usuarios WHERE id = 'admin';
      END;
      SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 1396, MESSAGE_TEXT = v_mensaje;
    END;
    IF NOT v_existe THEN
      EXECUTE IMMEDIATE CONCAT('CREATE USER ''admin''@''%'' IDENTIFIED VIA ed25519 USING ', QUOTE(v_clave_bd));
    ELSEIF NOT (v_actual <=> v_clave_bd) THEN
      EXECUTE IMMEDIATE CONCAT('ALTER USER ''admin''@''%'' IDENTIFIED VIA ed25519 USING ', QUOTE(v_clave_bd));
    END IF;
    EXECUTE IMMEDIATE CONCAT('GRANT SHOW VIEW ON ', v_base, '.* TO ''admin''@''%''');
    CALL SP_DERECHOS_CUENTA('admin');
  END;
END;
