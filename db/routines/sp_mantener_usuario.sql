-- Database accounts of the system's users: SP_MANTENER_USUARIO(modo, usuario, clave, bd, extra).
--
--   N  create the account of `usuario` (or, when it exists, set its password) and
--      make it a session account of this database (SP_DERECHOS_CUENTA gives what
--      that gives). A blank password leaves an existing account's password as it
--      is; a new account needs one.
--   V  answer one row when the account exists and may use this database (no row
--      otherwise, an invalid id included). `clave` is not used.
--   P  set the password of the account of `usuario` to `clave`.
--   D  remove the user: its row of usuarios and its rights rows here, its grants on
--      this database, and the account itself when no other database grants it
--      anything.
--   B  clear the rights of user `extra` (every kind but company access).
--   C  copy the rights of `usuario` to user `extra` (after B: the same rights).
--
-- `clave` is the password as the ed25519 plugin keeps it (43 characters of
-- base64, common/session/native_password.h), never the password itself, so no password
-- reaches a statement text, the general log or the process list.
--
-- Accounts are 'id'@'%' (loopback TCP and the socket both reach them), ids lower
-- case and checked against ^[a-z0-9_.-]{1,20}$. `bd`, when given, must name this
-- database: a caller can never grant anything elsewhere.
--
-- The procedure runs with its definer's rights (the installation account that ran
-- the migration), because session accounts cannot create accounts themselves. So
-- that this gives no one more than they have:
--   - the caller is told by SESSION_USER(); an administrator is a user of kind
--     'A' in this database's usuarios, which sessions cannot write;
--   - it touches only accounts 'id'@'%' without global privileges, never root, the
--     installation account or any account with another host;
--   - N, D, B and C are for an administrator of this database or an account with
--     global privileges;
--   - an account's password is changed only by the user itself, an account with
--     global privileges, or an administrator of this database when the account
--     has no grants elsewhere;
--   - the hash is checked for its form and quoted, so no value is pasted unquoted;
--   - the only routine it calls is SP_DERECHOS_CUENTA, which sessions cannot
--     replace (they have no DDL).
CREATE OR REPLACE PROCEDURE SP_MANTENER_USUARIO(
  IN p_modo VARCHAR(20), IN p_usuario VARCHAR(100), IN p_clave VARCHAR(255),
  IN p_bd VARCHAR(255), IN p_extra VARCHAR(100))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_modo VARCHAR(1) DEFAULT UPPER(LEFT(LTRIM(IFNULL(p_modo, '')), 1));
  DECLARE v_usuario VARCHAR(100) DEFAULT LOWER(RTRIM(IFNULL(p_usuario, '')));
  DECLARE v_clave VARCHAR(255) DEFAULT TRIM(IFNULL(p_clave, ''));
  DECLARE v_bd VARCHAR(255) DEFAULT RTRIM(IFNULL(p_bd, ''));
  DECLARE v_destino VARCHAR(100) DEFAULT LOWER(RTRIM(IFNULL(p_extra, '')));
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_patron VARCHAR(30) DEFAULT '^[a-z0-9_.-]{1,20}$';
  DECLARE v_valido BOOLEAN;
  DECLARE v_existe BOOLEAN;
  DECLARE v_privilegiado BOOLEAN;
  DECLARE v_admin BOOLEAN;
  DECLARE v_autorizado BOOLEAN;
  DECLARE v_cuenta VARCHAR(200);
  DECLARE v_base VARCHAR(400);
  DECLARE v_tabla VARCHAR(64);
  DECLARE v_banco VARCHAR(64) DEFAULT '';
  DECLARE v_filas INT;
  -- Accounts and grants commit on their own: inside a caller's transaction
  -- they would commit its work, so the modes that make, change or drop them
  -- run only outside one; a copy of rights writes rows only.
  IF @@in_transaction AND v_modo IN ('N', 'P', 'D') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Las cuentas de usuario no se cambian dentro de una transacción';
  END IF;

  SET v_valido = CAST(v_usuario AS BINARY) REGEXP v_patron AND v_usuario NOT IN ('root', 'public');

  IF v_modo = 'V' THEN
    SELECT g.User AS cuenta
      FROM mysql.global_priv g
     WHERE v_valido AND g.User = v_usuario AND g.Host = '%'
       AND EXISTS (SELECT 1 FROM mysql.db d
                    WHERE d.User = g.User AND d.Host = g.Host AND DATABASE() LIKE d.Db);
  ELSEIF v_modo IN ('N', 'P', 'D', 'B', 'C') THEN
    IF NOT v_valido OR (v_modo IN ('B', 'C') AND NOT (CAST(v_destino AS BINARY) REGEXP v_patron)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Identificación de usuario inválida';
    END IF;
    IF v_modo IN ('N', 'P') AND v_clave <> ''
       AND NOT (CAST(v_clave AS BINARY) REGEXP '^[A-Za-z0-9+/]{43}$') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La contraseña debe llegar cifrada como la guarda el servidor';
    END IF;
    IF v_bd <> '' AND LOWER(v_bd) <> LOWER(DATABASE()) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La base de datos no corresponde a la de la sesión';
    END IF;
    IF EXISTS (SELECT 1 FROM mysql.global_priv
                WHERE User = v_usuario AND (Host <> '%' OR JSON_VALUE(Priv, '$.access') <> '0')) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La cuenta no puede ser administrada por el sistema';
    END IF;

    -- The image bank's database, which every company database of the server
    -- shares: its grants are this database's own, not another's.
    IF EXISTS (SELECT 1 FROM information_schema.tables
                WHERE table_schema = DATABASE() AND table_name = 'sys_banco_imagenes') THEN
      SET v_banco = IFNULL((SELECT nombre FROM sys_banco_imagenes WHERE id = 1), '');
    END IF;
    SET v_existe = EXISTS (SELECT 1 FROM mysql.global_priv WHERE User = v_usuario AND Host = '%');
    SET v_privilegiado = EXISTS (SELECT 1 FROM mysql.global_priv
                                  WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0');
    SET v_admin = EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A');
    -- Changing an account's password: the user, a privileged account, or an
    -- administrator here when nothing outside this database depends on it.
    SET v_autorizado = v_privilegiado OR v_invocador = v_usuario
        OR (v_admin
            AND NOT EXISTS (SELECT 1 FROM mysql.db
                             WHERE User = v_usuario AND Host = '%' AND NOT (DATABASE() LIKE Db))
            AND NOT EXISTS (SELECT 1 FROM mysql.tables_priv
                             WHERE User = v_usuario AND Host = '%' AND Db <> DATABASE()
                               AND Db <> v_banco)
            AND NOT EXISTS (SELECT 1 FROM mysql.procs_priv
                             WHERE User = v_usuario AND Host = '%' AND Db <> DATABASE()));
    SET v_cuenta = CONCAT(QUOTE(v_usuario), '@''%''');
    -- The database name as a grant pattern: "_" and "%" are wildcards there.
    SET v_base = CONCAT('`', REPLACE(REPLACE(REPLACE(DATABASE(), '`', '``'), '_', '\\_'), '%', '\\%'), '`');

    IF v_modo IN ('N', 'D', 'B', 'C') AND NOT (v_privilegiado OR v_admin) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Solo un administrador puede mantener los usuarios';
    END IF;

    IF v_modo IN ('B', 'C') THEN
      -- The rows changed taken first, before any row or its copy is written
      -- (as SP_GRABAR_PERMISOS_USUARIO does).
      SELECT COUNT(*) INTO v_filas FROM usu_permisos WHERE id = v_destino FOR UPDATE;
      IF v_modo = 'B' THEN
        DELETE FROM usu_permisos WHERE id = v_destino AND op_tipo <> 'emp';
      ELSE
        INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com)
        SELECT empresa, v_destino, op_tipo, op_id_1, op_id_2, op_com
          FROM usu_permisos WHERE id = v_usuario;
      END IF;
    ELSEIF v_modo = 'D' THEN
      -- The account itself goes only when no other database grants it anything.
      DELETE FROM usu_permisos WHERE id = v_usuario;
      DELETE FROM usu_alertas WHERE usu_id = v_usuario;
      DELETE FROM usuarios WHERE id = v_usuario;
      IF v_existe THEN
        BEGIN
          DECLARE v_fin BOOLEAN DEFAULT FALSE;
          DECLARE c CURSOR FOR
            SELECT Table_name FROM mysql.tables_priv
             WHERE User = v_usuario AND Host = '%' AND Db = DATABASE();
          DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = TRUE;
          OPEN c;
          revocar: LOOP
            FETCH c INTO v_tabla;
            IF v_fin THEN
              LEAVE revocar;
            END IF;
            EXECUTE IMMEDIATE CONCAT('REVOKE ALL PRIVILEGES ON `', REPLACE(DATABASE(), '`', '``'), '`.`',
                                     REPLACE(v_tabla, '`', '``'), '` FROM ', v_cuenta);
          END LOOP;
          CLOSE c;
        END;
        BEGIN
          DECLARE CONTINUE HANDLER FOR 1141 BEGIN END;  -- no grant on this database
          EXECUTE IMMEDIATE CONCAT('REVOKE ALL PRIVILEGES ON ', v_base, '.* FROM ', v_cuenta);
        END;
        -- Its routines too: a removed user runs none of them.
        FOR r IN (SELECT Routine_name AS nombre, Routine_type AS tipo FROM mysql.procs_priv
                   WHERE User = v_usuario AND Host = '%' AND Db = DATABASE()) DO
          EXECUTE IMMEDIATE CONCAT('REVOKE EXECUTE ON ', r.tipo, ' `', REPLACE(DATABASE(), '`', '``'),
                                   '`.`', REPLACE(r.nombre, '`', '``'), '` FROM ', v_cuenta);
        END FOR;
        -- No other company database keeps the account: its image-bank rights go too.
        IF NOT EXISTS (SELECT 1 FROM mysql.db WHERE User = v_usuario AND Host = '%') THEN
          FOR b IN (SELECT Table_name AS tabla FROM mysql.tables_priv
                     WHERE User = v_usuario AND Host = '%' AND Db = v_banco) DO
            EXECUTE IMMEDIATE CONCAT('REVOKE ALL PRIVILEGES ON `', REPLACE(v_banco, '`', '``'), '`.`',
                                     REPLACE(b.tabla, '`', '``'), '` FROM ', v_cuenta);
          END FOR;
        END IF;
        IF NOT EXISTS (SELECT 1 FROM mysql.db WHERE User = v_usuario AND Host = '%')
           AND NOT EXISTS (SELECT 1 FROM mysql.tables_priv
                            WHERE User = v_usuario AND Host = '%' AND Db <> DATABASE())
           AND NOT EXISTS (SELECT 1 FROM mysql.procs_priv
                            WHERE User = v_usuario AND Host = '%' AND Db <> DATABASE()) THEN
          EXECUTE IMMEDIATE CONCAT('DROP USER ', v_cuenta);
        END IF;
      END IF;
    ELSE
      IF v_modo = 'P' AND NOT v_existe THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe la cuenta del usuario en la base de datos';
      END IF;
      IF v_clave = '' AND (v_modo = 'P' OR NOT v_existe) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La contraseña no puede estar vacía';
      END IF;
      IF v_existe AND v_clave <> '' AND NOT v_autorizado THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No está autorizado para cambiar la contraseña de otro usuario';
      END IF;
      IF NOT v_existe THEN
        EXECUTE IMMEDIATE CONCAT('CREATE USER ', v_cuenta, ' IDENTIFIED VIA ed25519 USING ', QUOTE(v_clave));
      ELSEIF v_clave <> '' THEN
        EXECUTE IMMEDIATE CONCAT('ALTER USER ', v_cuenta, ' IDENTIFIED VIA ed25519 USING ', QUOTE(v_clave));
      END IF;
      IF v_modo = 'N' THEN
        EXECUTE IMMEDIATE CONCAT('GRANT SHOW VIEW ON ', v_base, '.* TO ', v_cuenta);
        CALL SP_DERECHOS_CUENTA(v_usuario);
      END IF;
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Modo de mantenimiento de usuario inválido';
  END IF;
END;
