-- A user writes only in the companies it has: a table with a company column
-- (empresa) refuses to add, change or delete a row of a company for which the
-- session's account (SESSION_USER(), also inside a definer routine) has no
-- access row in usu_permisos (kind 'emp'). An update is checked for the
-- company the row had and the one it is given. Administrators (kind 'A') and
-- the installation (an account that is no user of usuarios: the migrations,
-- the demo) write every company; a row of no company (0 or NULL) is nobody's.
-- A row costs the installation no read, an ordinary user the read of its
-- access row by its key (and a read of usuarios when it has none).
--
-- Every trigger the server keeps is parsed at each opening of its table, so
-- the check goes into a trigger the table already has for that event (a
-- BEFORE one first, else an AFTER one: its refusal takes back the statement
-- just the same), the last of its timing, made again as it was (its definer,
-- its body after the check) and so still the last; a table with none for the
-- event gets `<table>_emp_bi`, `_emp_bu` or `_emp_bd`. An event already
-- checked is left as it is, so a trigger made again without the check (the
-- audit's update trigger of an altered year table) gets it on the next run.
--
-- Not for the tables no session writes but through routines that check the
-- company (the log, the rights, the period locks, the e-invoicing ranges and
-- settings) or that only the triggers of a checked row write (the voucher
-- counters, the monthly totals, the stock by month), nor for the year
-- templates. sp_crear_triggers_empresa() does every table (the migrator, after
-- the migrations and the demo); sp_crear_tablas_anio and
-- sp_alterar_tablas_anio do the year's tables they make or alter.
CREATE OR REPLACE PROCEDURE sp_crear_triggers_empresa_tabla(IN p_tabla VARCHAR(64))
  SQL SECURITY INVOKER
cuerpo:
BEGIN
  DECLARE v_cuenta TEXT DEFAULT 'LOWER(SUBSTRING_INDEX(SESSION_USER(), ''@'', 1))';
  DECLARE v_otra TEXT;
  DECLARE v_usuario TEXT;
  DECLARE v_ajena TEXT;
  DECLARE v_control TEXT;
  DECLARE v_j INT DEFAULT 0;
  DECLARE v_evento VARCHAR(6);
  DECLARE v_nombre VARCHAR(64);
  DECLARE v_cuando VARCHAR(6);
  DECLARE v_cuerpo LONGTEXT;
  DECLARE v_autor TEXT;
  DECLARE v_tabla TEXT DEFAULT CONCAT('`', REPLACE(p_tabla, '`', '``'), '`');
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_nombre = NULL;
  IF FIND_IN_SET(p_tabla, 'aud_log,usu_permisos,usu_alertas,movctb_bloqueo,fe_rangos,fe_config,'
                          'sys_numeracion') > 0
     OR p_tabla REGEXP '^mov(ctb_totmes|inv_salmes)_|_tpl$'
     OR NOT EXISTS (SELECT 1 FROM information_schema.columns
                     WHERE table_schema = DATABASE() AND table_name = p_tabla
                       AND column_name = 'empresa')
     OR NOT EXISTS (SELECT 1 FROM information_schema.tables
                     WHERE table_schema = DATABASE() AND table_name = p_tabla
                       AND table_type = 'BASE TABLE') THEN
    LEAVE cuerpo;
  END IF;
  -- An account other than the definer's, an ordinary user's account, and a
  -- company of the row it has no access to ({f}: OLD or NEW).
  SET v_otra = 'SUBSTRING_INDEX(SESSION_USER(), ''@'', 1) <> SUBSTRING_INDEX(CURRENT_USER(), ''@'', 1)';
  SET v_usuario = CONCAT('EXISTS (SELECT 1 FROM usuarios u WHERE u.id = ', v_cuenta,
                         ' AND u.tipo <> ''A'')');
  -- (The access row as the user form writes it, its items blank: read by the
  -- whole primary key, a third cheaper than by its first columns.)
  SET v_ajena = CONCAT('NOT EXISTS (SELECT 1 FROM usu_permisos p WHERE p.empresa = {f}.empresa',
                       ' AND p.id = ', v_cuenta, ' AND p.op_tipo = ''emp'' AND p.op_id_1 = ''''',
                       ' AND p.op_id_2 = '''' AND p.op_com = '''')');
  WHILE v_j < 3 DO
    SET v_j = v_j + 1;
    SET v_evento = ELT(v_j, 'INSERT', 'UPDATE', 'DELETE');
    IF NOT EXISTS (SELECT 1 FROM information_schema.triggers
                    WHERE event_object_schema = DATABASE() AND event_object_table = p_tabla
                      AND event_manipulation = v_evento
                      AND action_statement LIKE '%Su usuario no tiene acceso a esta empresa%') THEN
      -- The installation's own account (the triggers' definer, CURRENT_USER()
      -- here) is told apart by name alone, in an IF of its own (a statement
      -- holding a query costs its setting up at every row even when the query
      -- is not run), so its fills read nothing; an ordinary user with the
      -- company's access reads only its access row.
      SET v_control = CONCAT(
        'IF ', v_otra, ' THEN IF ',
        IF(v_j = 2,
           CONCAT('(OLD.empresa <> 0 AND ', REPLACE(v_ajena, '{f}', 'OLD'),
                  ' OR NEW.empresa <> 0 AND NOT (NEW.empresa <=> OLD.empresa) AND ',
                  REPLACE(v_ajena, '{f}', 'NEW'), ')'),
           REPLACE(CONCAT('{f}.empresa <> 0 AND ', v_ajena), '{f}', IF(v_j = 1, 'NEW', 'OLD'))),
        ' AND ', v_usuario,
        ' THEN SIGNAL SQLSTATE ''45000'' SET MESSAGE_TEXT = ''Su usuario no tiene acceso a esta',
        ' empresa: no puede grabar, modificar ni borrar sus datos''; END IF; END IF;');
      SET v_nombre = NULL;
      SELECT trigger_name, action_timing, action_statement,
             CONCAT(QUOTE(SUBSTRING_INDEX(definer, '@', 1)), '@',
                    QUOTE(SUBSTRING_INDEX(definer, '@', -1)))
        INTO v_nombre, v_cuando, v_cuerpo, v_autor
        FROM information_schema.triggers
       WHERE event_object_schema = DATABASE() AND event_object_table = p_tabla
         AND event_manipulation = v_evento
       ORDER BY action_timing = 'BEFORE' DESC, action_order DESC
       LIMIT 1;
      IF v_nombre IS NULL THEN
        EXECUTE IMMEDIATE CONCAT('CREATE TRIGGER IF NOT EXISTS `', REPLACE(p_tabla, '`', '``'),
                                 '_emp_b', ELT(v_j, 'i', 'u', 'd'), '` BEFORE ', v_evento, ' ON ',
                                 v_tabla, ' FOR EACH ROW BEGIN ', v_control, ' END');
      ELSE
        EXECUTE IMMEDIATE CONCAT('DROP TRIGGER `', REPLACE(v_nombre, '`', '``'), '`');
        EXECUTE IMMEDIATE CONCAT('CREATE DEFINER=', v_autor, ' TRIGGER `',
                                 REPLACE(v_nombre, '`', '``'), '` ', v_cuando, ' ', v_evento,
                                 ' ON ', v_tabla, ' FOR EACH ROW BEGIN ', v_control, ' ',
                                 TRIM(TRAILING ';' FROM TRIM(v_cuerpo)), '; END');
      END IF;
    END IF;
  END WHILE;
END;

CREATE OR REPLACE PROCEDURE sp_crear_triggers_empresa()
  SQL SECURITY INVOKER
BEGIN
  -- The tables with an event still unchecked, from one reading of the
  -- schema's triggers: the migrator runs this at every start.
  FOR t IN (SELECT c.table_name AS tabla FROM information_schema.columns c
             WHERE c.table_schema = DATABASE() AND c.column_name = 'empresa'
               AND c.table_name NOT IN (
                 SELECT g.event_object_table FROM information_schema.triggers g
                  WHERE g.event_object_schema = DATABASE()
                    AND g.action_statement LIKE '%Su usuario no tiene acceso a esta empresa%'
                  GROUP BY g.event_object_table
                 HAVING COUNT(DISTINCT g.event_manipulation) = 3)
             ORDER BY 1) DO
    CALL sp_crear_triggers_empresa_tabla(t.tabla);
  END FOR;
END;
