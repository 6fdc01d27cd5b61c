-- What the session accounts of this database may do: SP_DERECHOS_SESION().
--
-- A session account is an account 'id'@'%' without server-wide privileges that
-- holds EXECUTE and CREATE TEMPORARY TABLES on this database (SP_MANTENER_USUARIO
-- "N" and SP_CREAR_ADMINISTRADOR give those). This procedure gives each one, on
-- every table and view of this database it has no grant on yet:
--   usuarios                                  SELECT on every column but clave
--   usu_permisos, sys_migraciones, mae_ver,
--   parches                                   SELECT
--   any other                                 SELECT, INSERT, UPDATE, DELETE
-- and nothing else: no DDL (tables, views and routines are the installation's;
-- year tables come from sp_crear_tablas_anio, which runs as its definer), no
-- account management. Rows of usuarios and usu_permisos change only through the
-- definer procedures that check who asks (SP_MANTENER_USUARIO, SP_CAMBIAR_CLAVE,
-- SP_GRABAR_USUARIO, SP_GRABAR_PERMISO, SP_CREAR_ADMINISTRADOR); a user reads its
-- own hash through SP_CLAVE_USUARIO. (The login reads usuarios whole on the
-- connection of the installation's settings, before any user is known.)
--
-- The grants go to each account on this database's tables rather than to a
-- role: an account has one default role, and one account ("admin" above all)
-- may work in several databases of a server.
--
-- The migrator runs it after every migration and sp_crear_tablas_anio after
-- making tables. Anyone may: it only brings this database's session accounts
-- up to the rights above.
CREATE OR REPLACE PROCEDURE SP_DERECHOS_SESION()
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_fin BOOLEAN DEFAULT FALSE;
  DECLARE v_tabla VARCHAR(64);
  DECLARE v_cuenta VARCHAR(128);
  DECLARE v_derechos TEXT;
  -- The database name as a grant pattern ("_" and "%" are wildcards there), as
  -- mysql.db keeps the grants of SP_MANTENER_USUARIO.
  DECLARE v_patron VARCHAR(200) DEFAULT REPLACE(REPLACE(DATABASE(), '_', '\\_'), '%', '\\%');
  DECLARE c CURSOR FOR
    SELECT t.table_name, d.User
      FROM information_schema.tables t
      JOIN mysql.db d ON d.Db = v_patron AND d.Host = '%'
      JOIN mysql.global_priv g ON g.User = d.User AND g.Host = '%'
     WHERE t.table_schema = DATABASE()
       AND t.table_type IN ('BASE TABLE', 'VIEW', 'SYSTEM VERSIONED')  -- not a caller's temporary ones
       AND CAST(d.User AS BINARY) REGEXP '^[a-z0-9_.-]{1,20}$'
       AND JSON_VALUE(g.Priv, '$.access') = '0'
       AND IF(t.table_name = 'usuarios',
              EXISTS (SELECT 1 FROM information_schema.columns k
                       WHERE k.table_schema = DATABASE() AND k.table_name = 'usuarios'
                         AND k.column_name <> 'clave'
                         AND NOT EXISTS (SELECT 1 FROM mysql.columns_priv p
                                          WHERE p.Host = '%' AND p.User = d.User
                                            AND p.Db = DATABASE() AND p.Table_name = 'usuarios'
                                            AND p.Column_name = k.column_name)),
              NOT EXISTS (SELECT 1 FROM mysql.tables_priv p
                           WHERE p.Host = '%' AND p.User = d.User AND p.Db = DATABASE()
                             AND p.Table_name = t.table_name));
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = TRUE;

  OPEN c;
  otorgar: LOOP
    FETCH c INTO v_tabla, v_cuenta;
    IF v_fin THEN
      LEAVE otorgar;
    END IF;
    IF v_tabla = 'usuarios' THEN
      SELECT CONCAT('SELECT (', GROUP_CONCAT(CONCAT('`', REPLACE(column_name, '`', '``'), '`')
                                             ORDER BY ordinal_position), ')')
        INTO v_derechos
        FROM information_schema.columns
       WHERE table_schema = DATABASE() AND table_name = 'usuarios' AND column_name <> 'clave';
    ELSEIF v_tabla IN ('usu_permisos', 'sys_migraciones', 'mae_ver', 'parches') THEN
      SET v_derechos = 'SELECT';
    ELSE
      SET v_derechos = 'SELECT, INSERT, UPDATE, DELETE';
    END IF;
    EXECUTE IMMEDIATE CONCAT('GRANT ', v_derechos, ' ON `', REPLACE(DATABASE(), '`', '``'), '`.`',
                             REPLACE(v_tabla, '`', '``'), '` TO ', QUOTE(v_cuenta), '@''%''');
  END LOOP;
  CLOSE c;
END;
