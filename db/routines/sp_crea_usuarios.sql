-- SP_CREA_USUARIOS(): the users of this database get on their existing
-- database accounts what a session needs, as SP_MANTENER_USUARIO "N" with a
-- blank password gives it (the account keeps its password): the mark of a
-- session account of this database, then the session's rights, passed once
-- for all of them rather than once per user. For an administrator of this
-- database or an account with global privileges.
--
-- The users are those who may enter a company here (an 'emp' row of
-- usu_permisos). Accounts with global privileges or another host are not the
-- system's to change and are passed over. It answers one row per user
-- without an account 'id'@'%' (`id`), so the caller can name them; those
-- need a password, given on the user form.
CREATE OR REPLACE PROCEDURE SP_CREA_USUARIOS()
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  -- The database name as a grant pattern: "_" and "%" are wildcards there.
  DECLARE v_base VARCHAR(400) DEFAULT
    CONCAT('`', REPLACE(REPLACE(REPLACE(DATABASE(), '`', '``'), '_', '\\_'), '%', '\\%'), '`');
  -- Accounts and grants commit on their own: inside a caller's transaction
  -- they would commit its work, so they run only outside one.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Las cuentas de usuario no se cambian dentro de una transacción';
  END IF;

  IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM mysql.global_priv
                      WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Solo un administrador puede mantener los usuarios';
  END IF;

  FOR u IN (SELECT id FROM usuarios
             WHERE CAST(id AS BINARY) REGEXP '^[a-z0-9_.-]{1,20}$' AND id NOT IN ('root', 'public')
               AND EXISTS (SELECT 1 FROM sys_permisos p WHERE p.id = usuarios.id AND p.op_tipo = 'emp')
               AND EXISTS (SELECT 1 FROM mysql.global_priv g WHERE g.User = usuarios.id AND g.Host = '%')
               AND NOT EXISTS (SELECT 1 FROM mysql.global_priv g
                                WHERE g.User = usuarios.id
                                  AND (g.Host <> '%' OR JSON_VALUE(g.Priv, '$.access') <> '0'))
             ORDER BY id) DO
    EXECUTE IMMEDIATE CONCAT('GRANT SHOW VIEW ON ', v_base, '.* TO ', QUOTE(u.id), '@''%''');
  END FOR;
  CALL SP_DERECHOS_SESION();

  SELECT u.id
    FROM usuarios u
   WHERE EXISTS (SELECT 1 FROM sys_permisos p WHERE p.id = u.id AND p.op_tipo = 'emp')
     AND NOT EXISTS (SELECT 1 FROM mysql.global_priv g WHERE g.User = u.id AND g.Host = '%')
   ORDER BY u.id;
END;
