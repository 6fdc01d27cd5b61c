-- The login account: what the login and the session start ask before any user
-- is known. That account (SP_CUENTA_INGRESO makes it) may run these,
-- SP_INGRESO_FALLIDO and SP_CREAR_ADMINISTRADOR, and read no table.
--
-- SP_INGRESO_USUARIO(usuario) answers one row: `hay_usuarios` (usuarios has a
-- row), `cuenta` (0 only for a user whose database account is missing or may
-- not use this database), `sal` (the salt of the user's Argon2id hash, from
-- which the login derives the account's password, common/session/native_password.h)
-- and `bloqueo` (minutes the user stays locked, 0 when it is not). It does not
-- tell whether the user exists: an id no user has gets a salt derived from the
-- id and a secret no session reads (sys_ingreso_secreto), the same each time,
-- so its answer looks like a user's and the login then fails as a wrong
-- password does. No hash, no name: the password is checked by the server when
-- the user's own account connects, and then against the Argon2id hash the user
-- reads on that connection (SP_CLAVE_USUARIO). A lock that has run out is
-- lifted here.
--
-- Wrong passwords: the login tells SP_INGRESO_FALLIDO(usuario), which counts
-- them in a row; from the second on its answer comes one second later per
-- wrong password before it, and the fifth locks the user for 15 minutes (its
-- database account too, so the server refuses it meanwhile). It answers
-- `fallos` and `bloqueo` (minutes). An id no user has is counted the same
-- way (sys_ingreso_fallos, a row unused for a day taken away), with the same
-- answers, delays and lock, so neither they nor SP_INGRESO_USUARIO's
-- `bloqueo` tell which ids exist. The count goes back to 0 when the user's
-- own session calls SP_INGRESO_CORRECTO() after a good login, when the lock
-- runs out, or when an administrator calls SP_DESBLOQUEAR_USUARIO(usuario).
-- Lock times are kept in UTC from the server's own clock (teskalf_ahora_utc):
-- neither a session's time_zone nor its SET timestamp runs a lock out or
-- stretches it. Locks and unlocks go into aud_log, dated in legal time.
--
-- SP_INGRESO_VERSION() answers the installed version as the start shows it.

-- The account of a valid user id, as the account procedures name it; NULL for
-- any other text.
CREATE OR REPLACE FUNCTION teskalfcuentaingreso(p_usuario VARCHAR(100)) RETURNS VARCHAR(200)
  DETERMINISTIC
  SQL SECURITY INVOKER
  RETURN IF(CAST(p_usuario AS BINARY) REGEXP '^[a-z0-9_.-]{1,20}$' AND p_usuario NOT IN ('root', 'public'),
            CONCAT(QUOTE(p_usuario), '@''%'''), NULL);

-- Locks or unlocks the database account of a user (when there is one) and
-- writes the event into aud_log. Run by the definer procedures below only.
CREATE OR REPLACE PROCEDURE sp_ingreso_bloquear(IN p_usuario VARCHAR(100), IN p_bloquear BOOLEAN,
                                                IN p_evento VARCHAR(15), IN p_descripcion VARCHAR(500))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_cuenta VARCHAR(200) DEFAULT teskalfcuentaingreso(p_usuario);
  -- Accounts and grants commit on their own: inside a caller's transaction
  -- they would commit its work, so they run only outside one.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Las cuentas de usuario no se cambian dentro de una transacción';
  END IF;
  IF v_cuenta IS NOT NULL THEN
    EXECUTE IMMEDIATE CONCAT('ALTER USER IF EXISTS ', v_cuenta, IF(p_bloquear, ' ACCOUNT LOCK', ' ACCOUNT UNLOCK'));
  END IF;
  INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion)
  VALUES (0, CONVERT_TZ(teskalf_ahora_utc(), '+00:00', '-05:00'),
          LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', 1), 80), LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', -1), 255), p_evento, 'usuarios', LEFT(p_usuario, 60),
          p_descripcion);
END;

-- Refuses a call of the login's routines inside a transaction, before they
-- read or write anything and alike for every id: a user's lock locks its
-- account, which runs only outside one, so inside one a real id failed at its
-- fifth wrong password (half locked, and its commit kept the count) where an
-- id no user has went on, and the two were told apart.
CREATE OR REPLACE PROCEDURE sp_ingreso_fuera_de_transaccion()
  NO SQL
  SQL SECURITY INVOKER
BEGIN
  IF @@in_transaction OR NOT @@autocommit THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Las cuentas de usuario no se cambian dentro de una transacción';
  END IF;
END;

CREATE OR REPLACE PROCEDURE SP_INGRESO_USUARIO(IN p_usuario VARCHAR(100))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_usuario VARCHAR(100) DEFAULT LOWER(RTRIM(IFNULL(p_usuario, '')));
  CALL sp_ingreso_fuera_de_transaccion();
  IF EXISTS (SELECT 1 FROM usuarios WHERE id = v_usuario AND clave_bloqueo <= teskalf_ahora_utc()) THEN
    UPDATE usuarios SET clave_fallos = 0, clave_bloqueo = NULL WHERE id = v_usuario;
    CALL sp_ingreso_bloquear(v_usuario, FALSE, 'Desbloqueo', 'Terminó el bloqueo por contraseñas inválidas');
  END IF;
  UPDATE sys_ingreso_fallos SET fallos = 0, bloqueo = NULL
   WHERE id = v_usuario AND bloqueo <= teskalf_ahora_utc();
  SELECT EXISTS (SELECT 1 FROM usuarios) AS hay_usuarios,
         NOT EXISTS (SELECT 1 FROM usuarios WHERE id = v_usuario)
           OR (teskalfcuentaingreso(v_usuario) IS NOT NULL
               AND EXISTS (SELECT 1 FROM mysql.global_priv g
                            WHERE g.User = v_usuario AND g.Host = '%'
                              AND EXISTS (SELECT 1 FROM mysql.db d
                                           WHERE d.User = g.User AND d.Host = g.Host
                                             AND DATABASE() LIKE d.Db))) AS cuenta,
         IFNULL((SELECT IF(clave LIKE '$argon2id$%', SUBSTRING_INDEX(SUBSTRING_INDEX(clave, '$', -2), '$', 1), '')
                   FROM usuarios WHERE id = v_usuario),
                -- 16 bytes in unpadded base64, as the hashes' own salts.
                (SELECT LEFT(TO_BASE64(UNHEX(LEFT(SHA2(CONCAT(HEX(secreto), v_usuario), 256), 32))), 22)
                   FROM sys_ingreso_secreto WHERE id = 1)) AS sal,
         IFNULL(IFNULL((SELECT CEILING(TIMESTAMPDIFF(SECOND, teskalf_ahora_utc(), clave_bloqueo) / 60)
                          FROM usuarios WHERE id = v_usuario AND clave_bloqueo > teskalf_ahora_utc()),
                       (SELECT CEILING(TIMESTAMPDIFF(SECOND, teskalf_ahora_utc(), bloqueo) / 60)
                          FROM sys_ingreso_fallos
                         WHERE id = v_usuario AND bloqueo > teskalf_ahora_utc())), 0) AS bloqueo;
END;

CREATE OR REPLACE PROCEDURE SP_INGRESO_FALLIDO(IN p_usuario VARCHAR(100))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_usuario VARCHAR(100) DEFAULT LOWER(RTRIM(IFNULL(p_usuario, '')));
  DECLARE v_usuario_real BOOLEAN DEFAULT EXISTS (SELECT 1 FROM usuarios WHERE id = v_usuario);
  DECLARE v_contado BOOLEAN;
  DECLARE v_fallos INT;
  CALL sp_ingreso_fuera_de_transaccion();
  -- A lock in force stays as it is; one run out starts the count again.
  IF v_usuario_real THEN
    UPDATE usuarios SET clave_fallos = IF(clave_bloqueo IS NULL, LEAST(clave_fallos + 1, 1000), 1),
                        clave_bloqueo = NULL
     WHERE id = v_usuario AND (clave_bloqueo IS NULL OR clave_bloqueo <= teskalf_ahora_utc());
    SET v_contado = ROW_COUNT() > 0;
    SELECT clave_fallos INTO v_fallos FROM usuarios WHERE id = v_usuario;
  ELSE
    DELETE FROM sys_ingreso_fallos WHERE ultimo < teskalf_ahora_utc() - INTERVAL 1 DAY;
    INSERT IGNORE INTO sys_ingreso_fallos (id, ultimo) VALUES (v_usuario, teskalf_ahora_utc());
    UPDATE sys_ingreso_fallos SET fallos = IF(bloqueo IS NULL, LEAST(fallos + 1, 1000), 1),
                                  bloqueo = NULL, ultimo = teskalf_ahora_utc()
     WHERE id = v_usuario AND (bloqueo IS NULL OR bloqueo <= teskalf_ahora_utc());
    SET v_contado = ROW_COUNT() > 0;
    SELECT fallos INTO v_fallos FROM sys_ingreso_fallos WHERE id = v_usuario;
  END IF;
  IF v_contado THEN
    IF v_fallos >= 5 THEN
      IF v_usuario_real THEN
        UPDATE usuarios SET clave_bloqueo = teskalf_ahora_utc() + INTERVAL 15 MINUTE WHERE id = v_usuario;
        CALL sp_ingreso_bloquear(v_usuario, TRUE, 'Bloqueo',
                                 CONCAT('Usuario bloqueado 15 minutos por ', v_fallos, ' contraseñas inválidas seguidas'));
      ELSE
        UPDATE sys_ingreso_fallos SET bloqueo = teskalf_ahora_utc() + INTERVAL 15 MINUTE WHERE id = v_usuario;
      END IF;
    ELSEIF v_fallos > 1 THEN
      DO SLEEP(v_fallos - 1);
    END IF;
  END IF;
  IF v_usuario_real THEN
    SELECT clave_fallos AS fallos,
           IF(clave_bloqueo > teskalf_ahora_utc(), CEILING(TIMESTAMPDIFF(SECOND, teskalf_ahora_utc(), clave_bloqueo) / 60), 0)
             AS bloqueo
      FROM usuarios WHERE id = v_usuario;
  ELSE
    SELECT fallos,
           IF(bloqueo > teskalf_ahora_utc(), CEILING(TIMESTAMPDIFF(SECOND, teskalf_ahora_utc(), bloqueo) / 60), 0)
             AS bloqueo
      FROM sys_ingreso_fallos WHERE id = v_usuario;
  END IF;
END;

-- SP_INGRESO_CORRECTO(): the count of wrong passwords of the caller's own user
-- back to 0, once its account has signed in (the server checked the password).
CREATE OR REPLACE PROCEDURE SP_INGRESO_CORRECTO()
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  UPDATE usuarios SET clave_fallos = 0
   WHERE id = v_invocador AND clave_fallos <> 0 AND clave_bloqueo IS NULL;
END;

-- SP_DESBLOQUEAR_USUARIO(usuario): an administrator of this database (or the
-- installation) lifts a user's lock and count of wrong passwords, and the
-- server's block of its account (max_password_errors, db/server/teskal.cnf).
CREATE OR REPLACE PROCEDURE SP_DESBLOQUEAR_USUARIO(IN p_usuario VARCHAR(100))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_usuario VARCHAR(100) DEFAULT LOWER(RTRIM(IFNULL(p_usuario, '')));
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_cuenta VARCHAR(200);
  -- Accounts and grants commit on their own: inside a caller's transaction
  -- they would commit its work, so they run only outside one.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Las cuentas de usuario no se cambian dentro de una transacción';
  END IF;
  IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM mysql.global_priv
                      WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Solo un administrador desbloquea usuarios';
  END IF;
  IF EXISTS (SELECT 1 FROM usuarios
              WHERE id = v_usuario AND (clave_fallos <> 0 OR clave_bloqueo IS NOT NULL)) THEN
    UPDATE usuarios SET clave_fallos = 0, clave_bloqueo = NULL WHERE id = v_usuario;
    CALL sp_ingreso_bloquear(v_usuario, FALSE, 'Desbloqueo', 'Desbloqueado por el administrador');
  ELSEIF EXISTS (SELECT 1 FROM usuarios WHERE id = v_usuario) THEN
    -- No lock of the login's: the unlock still lifts the server's block of
    -- the account after wrong passwords tried straight at it.
    SET v_cuenta = teskalfcuentaingreso(v_usuario);
    IF v_cuenta IS NOT NULL THEN
      EXECUTE IMMEDIATE CONCAT('ALTER USER IF EXISTS ', v_cuenta, ' ACCOUNT UNLOCK');
    END IF;
  END IF;
END;

CREATE OR REPLACE PROCEDURE SP_INGRESO_VERSION()
  READS SQL DATA
  SQL SECURITY DEFINER
BEGIN
  SELECT db AS ver_db, CONCAT('Ver: DB-', db, '(', paq_install, ')') AS teskalver,
         fecha AS fecha_act, paq_install
    FROM mae_ver ORDER BY paq_install DESC LIMIT 1;
END;

-- SP_CUENTA_INGRESO(cuenta): makes `cuenta`@'%' (made by the installation
-- beforehand, with its password) this database's login account: every right it
-- held here is taken away and it gets EXECUTE on SP_INGRESO_USUARIO,
-- SP_INGRESO_FALLIDO, SP_INGRESO_VERSION and SP_CREAR_ADMINISTRADOR.
-- Only an account with global privileges may: the installation.
CREATE OR REPLACE PROCEDURE SP_CUENTA_INGRESO(IN p_cuenta VARCHAR(80))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT SUBSTRING_INDEX(SESSION_USER(), '@', 1);
  DECLARE v_cuenta VARCHAR(200) DEFAULT CONCAT(QUOTE(IFNULL(p_cuenta, '')), '@''%''');
  DECLARE v_bd VARCHAR(200) DEFAULT CONCAT('`', REPLACE(DATABASE(), '`', '``'), '`');
  -- Accounts and grants commit on their own: inside a caller's transaction
  -- they would commit its work, so they run only outside one.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Las cuentas de usuario no se cambian dentro de una transacción';
  END IF;

  IF NOT EXISTS (SELECT 1 FROM mysql.global_priv
                  WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Solo la instalación prepara la cuenta de ingreso';
  END IF;
  -- Never a user's account (ids are lower case), never one with more rights.
  IF CAST(p_cuenta AS BINARY) REGEXP '^[a-z0-9_.-]{1,20}$'
     OR NOT EXISTS (SELECT 1 FROM mysql.global_priv
                     WHERE User = p_cuenta AND Host = '%' AND JSON_VALUE(Priv, '$.access') = '0') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La cuenta de ingreso no sirve';
  END IF;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1141 BEGIN END;  -- no grant on this database
    EXECUTE IMMEDIATE CONCAT('REVOKE ALL PRIVILEGES ON `', REPLACE(REPLACE(REPLACE(DATABASE(), '`', '``'),
                             '_', '\\_'), '%', '\\%'), '`.* FROM ', v_cuenta);
  END;
  FOR t IN (SELECT Table_name AS tabla FROM mysql.tables_priv
             WHERE User = p_cuenta AND Host = '%' AND Db = DATABASE()) DO
    EXECUTE IMMEDIATE CONCAT('REVOKE ALL PRIVILEGES ON ', v_bd, '.`', REPLACE(t.tabla, '`', '``'), '` FROM ',
                             v_cuenta);
  END FOR;
  FOR r IN (SELECT Routine_name AS nombre, Routine_type AS tipo FROM mysql.procs_priv
             WHERE User = p_cuenta AND Host = '%' AND Db = DATABASE()) DO
    EXECUTE IMMEDIATE CONCAT('REVOKE EXECUTE ON ', r.tipo, ' ', v_bd, '.`', REPLACE(r.nombre, '`', '``'),
                             '` FROM ', v_cuenta);
  END FOR;
  EXECUTE IMMEDIATE CONCAT('GRANT EXECUTE ON PROCEDURE ', v_bd, '.SP_INGRESO_USUARIO TO ', v_cuenta);
  EXECUTE IMMEDIATE CONCAT('GRANT EXECUTE ON PROCEDURE ', v_bd, '.SP_INGRESO_VERSION TO ', v_cuenta);
  EXECUTE IMMEDIATE CONCAT('GRANT EXECUTE ON PROCEDURE ', v_bd, '.SP_INGRESO_FALLIDO TO ', v_cuenta);
  EXECUTE IMMEDIATE CONCAT('GRANT EXECUTE ON PROCEDURE ', v_bd, '.SP_CREAR_ADMINISTRADOR TO ', v_cuenta);
END;
