-- The login account: what the login and the session start ask before any user
-- is known. That account (SP_CUENTA_INGRESO makes it) may run these and
-- SP_CREAR_ADMINISTRADOR, and read no table.
--
-- SP_INGRESO_USUARIO(usuario) answers one row: `hay_usuarios` (usuarios has a
-- row), `existe` (the user has one) and `cuenta` (its database account exists
-- and may use this database). No hash, no name: the password is checked by
-- the server when the user's own account connects, and then against the
-- Argon2id hash the user reads on that connection (SP_CLAVE_USUARIO).
--
-- SP_INGRESO_VERSION() answers the installed version as the start shows it.
CREATE OR REPLACE PROCEDURE SP_INGRESO_USUARIO(IN p_usuario VARCHAR(100))
  READS SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_usuario VARCHAR(100) DEFAULT LOWER(RTRIM(IFNULL(p_usuario, '')));
  SELECT EXISTS (SELECT 1 FROM usuarios) AS hay_usuarios,
         EXISTS (SELECT 1 FROM usuarios WHERE id = v_usuario) AS existe,
         CAST(v_usuario AS BINARY) REGEXP '^[a-z0-9_.-]{1,20}$' AND v_usuario NOT IN ('root', 'public')
           AND EXISTS (SELECT 1 FROM mysql.global_priv g
                        WHERE g.User = v_usuario AND g.Host = '%'
                          AND EXISTS (SELECT 1 FROM mysql.db d
                                       WHERE d.User = g.User AND d.Host = g.Host
                                         AND DATABASE() LIKE d.Db)) AS cuenta;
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
-- held here is taken away and it gets EXECUTE on the three procedures above.
-- Only an account with global privileges may: the installation.
CREATE OR REPLACE PROCEDURE SP_CUENTA_INGRESO(IN p_cuenta VARCHAR(80))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT SUBSTRING_INDEX(SESSION_USER(), '@', 1);
  DECLARE v_cuenta VARCHAR(200) DEFAULT CONCAT(QUOTE(IFNULL(p_cuenta, '')), '@''%''');
  DECLARE v_bd VARCHAR(200) DEFAULT CONCAT('`', REPLACE(DATABASE(), '`', '``'), '`');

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
  EXECUTE IMMEDIATE CONCAT('GRANT EXECUTE ON PROCEDURE ', v_bd, '.SP_CREAR_ADMINISTRADOR TO ', v_cuenta);
END;
