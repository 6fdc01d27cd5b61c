-- A user writes only in the companies it has: a table with a company column
-- (empresa) refuses to add, change or delete a row of a company for which the
-- session's account (SESSION_USER(), also inside a definer routine) has no
-- access row in usu_permisos (kind 'emp'), read from its copy sys_permisos,
-- which no session reads or locks. An update is checked for the company the
-- row had and the one it is given. Administrators (kind 'A') and
-- the installation (an account that is no user of usuarios: the migrations,
-- the demo) write every company; a row of no company (0 or NULL) is nobody's.
-- A line of a module's document that carries no company column (a
-- settlement's, a credit's, a budget's lines) is its header's company's, and
-- is checked so too (teskalf_empresa_linea).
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
-- templates. sp_crear_triggers_empresa() does every table (its migration, and
-- the migrator after a run that applied migrations, after the demo);
-- sp_crear_tablas_anio and sp_alterar_tablas_anio do the year's tables they
-- make or alter, whose headers' triggers are made with the check.
-- The check of one event (1 insert, 2 update, 3 delete) as a trigger's first
-- statement. The makers of the year headers' stamps and audit triggers put it
-- into the triggers they make, so a new year's headers need nothing made again.
CREATE OR REPLACE FUNCTION teskalf_control_empresa(p_evento INT) RETURNS TEXT
  READS SQL DATA
  SQL SECURITY INVOKER
RETURN teskalf_control_empresa_de(p_evento, '{f}.empresa');

-- The same check for a row whose company is the expression p_empresa ({f}
-- stands for OLD or NEW): a table's own column, or the company of the header
-- a line hangs from (teskalf_empresa_linea).
CREATE OR REPLACE FUNCTION teskalf_control_empresa_de(p_evento INT, p_empresa TEXT) RETURNS TEXT
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  -- The rights' copies no session reads (sys_permisos, sys_usuarios: a row a
  -- session reads it may lock, and hold every write that reads it); the
  -- migrations before the copies' own still name the tables they copy.
  DECLARE v_copia BOOLEAN DEFAULT EXISTS (
    SELECT 1 FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_name = 'sys_permisos');
  -- The session's account (also inside a definer routine); an account other
  -- than the triggers' definer; an ordinary user's account; a company of the
  -- row ({f}: OLD or NEW) it has no access to, its access row read as the
  -- user form writes it, its items blank, by the whole primary key (a third
  -- cheaper than by its first columns).
  DECLARE v_cuenta TEXT DEFAULT 'LOWER(SUBSTRING_INDEX(SESSION_USER(), ''@'', 1))';
  DECLARE v_otra TEXT DEFAULT
    'SUBSTRING_INDEX(SESSION_USER(), ''@'', 1) <> SUBSTRING_INDEX(CURRENT_USER(), ''@'', 1)';
  DECLARE v_usuario TEXT DEFAULT
    CONCAT('EXISTS (SELECT 1 FROM ', IF(v_copia, 'sys_usuarios', 'usuarios'), ' u WHERE u.id = ',
           v_cuenta, ' AND u.tipo <> ''A'')');
  DECLARE v_ajena TEXT DEFAULT
    CONCAT('NOT EXISTS (SELECT 1 FROM ', IF(v_copia, 'sys_permisos', 'usu_permisos'),
           ' p WHERE p.empresa = ', p_empresa,
           ' AND p.id = ', v_cuenta, ' AND p.op_tipo = ''emp'' AND p.op_id_1 = ''''',
           ' AND p.op_id_2 = '''' AND p.op_com = '''')');
  -- The installation's own account (the triggers' definer, CURRENT_USER()
  -- there) is told apart by name alone, in an IF of its own (a statement
  -- holding a query costs its setting up at every row even when the query is
  -- not run), so its fills read nothing; an ordinary user with the company's
  -- access reads only its access row.
  RETURN CONCAT(
    'IF ', v_otra, ' THEN IF ',
    IF(p_evento = 2,
       CONCAT('(', REPLACE(p_empresa, '{f}', 'OLD'), ' <> 0 AND ', REPLACE(v_ajena, '{f}', 'OLD'),
              ' OR ', REPLACE(p_empresa, '{f}', 'NEW'), ' <> 0 AND NOT (',
              REPLACE(p_empresa, '{f}', 'NEW'), ' <=> ', REPLACE(p_empresa, '{f}', 'OLD'),
              ') AND ', REPLACE(v_ajena, '{f}', 'NEW'), ')'),
       REPLACE(CONCAT(p_empresa, ' <> 0 AND ', v_ajena), '{f}', IF(p_evento = 1, 'NEW', 'OLD'))),
    ' AND ', v_usuario,
    ' THEN SIGNAL SQLSTATE ''45000'' SET MESSAGE_TEXT = ''Su usuario no tiene acceso a esta',
    ' empresa: no puede grabar, modificar ni borrar sus datos''; END IF; END IF;');
END;

-- The lines that carry no company column but hold a company's money, pay,
-- loans or stock: their company is their header's, read by the header's key
-- (the budget's changes through their line). NULL for any other table.
CREATE OR REPLACE FUNCTION teskalf_empresa_linea(p_tabla VARCHAR(64)) RETURNS TEXT
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
RETURN CASE p_tabla
  WHEN 'nom_liqempl_det' THEN
    '(SELECT h.empresa FROM nom_liqempl_cab h WHERE h.cab_id = {f}.cab_id)'
  WHEN 'nom_liqempl_detaj' THEN
    '(SELECT h.empresa FROM nom_liqempl_cab h WHERE h.cab_id = {f}.cab_id)'
  WHEN 'nom_liqempl_appf' THEN
    '(SELECT h.empresa FROM nom_liqempl_cab h WHERE h.cab_id = {f}.cab_id)'
  WHEN 'nom_det_nov' THEN '(SELECT h.empresa FROM nom_cab_nov h WHERE h.nov_id = {f}.nov_id)'
  WHEN 'cred_creditos_det' THEN
    '(SELECT h.empresa FROM cred_creditos_cab h WHERE h.id1 = {f}.cred_id)'
  WHEN 'cred_creditos_gar' THEN
    '(SELECT h.empresa FROM cred_creditos_cab h WHERE h.id1 = {f}.cred_id)'
  WHEN 'cred_creditos_detr' THEN
    '(SELECT h.empresa FROM cred_creditos_cabr h WHERE h.id1 = {f}.credr_id)'
  WHEN 'cred_pol_det' THEN '(SELECT h.empresa FROM cred_pol_cab h WHERE h.pol_id = {f}.pol_id)'
  WHEN 'presup_det' THEN '(SELECT h.empresa FROM presup_cab h WHERE h.cab_id = {f}.cab_id)'
  WHEN 'presup_mov' THEN
    '(SELECT h.empresa FROM presup_det d JOIN presup_cab h ON h.cab_id = d.cab_id WHERE d.id_det = {f}.id_det)'
  WHEN 'movinv_det_fis' THEN '(SELECT h.empresa FROM movinv_cab_fis h WHERE h.cab_id = {f}.cab_id)'
  WHEN 'doc_muestras_lin' THEN '(SELECT h.empresa FROM doc_muestras h WHERE h.id = {f}.doc_id)'
END;

CREATE OR REPLACE PROCEDURE sp_crear_triggers_empresa_tabla(IN p_tabla VARCHAR(64))
  SQL SECURITY INVOKER
cuerpo:
BEGIN
  IF FIND_IN_SET(p_tabla, 'aud_log,usu_permisos,usu_alertas,movctb_bloqueo,fe_rangos,fe_config,'
                          'sys_numeracion') > 0
     OR p_tabla REGEXP '^mov(ctb_totmes|ctb_totdia|inv_salmes)_|_tpl$'
     OR NOT EXISTS (SELECT 1 FROM information_schema.columns
                     WHERE table_schema = DATABASE() AND table_name = p_tabla
                       AND column_name = 'empresa')
     OR NOT EXISTS (SELECT 1 FROM information_schema.tables
                     WHERE table_schema = DATABASE() AND table_name = p_tabla
                       AND table_type = 'BASE TABLE') THEN
    LEAVE cuerpo;
  END IF;
  CALL sp_crear_triggers_empresa_de(p_tabla, '{f}.empresa');
END;

-- The check of the company p_empresa (teskalf_control_empresa_de) put into
-- each event of the table, as the header above says.
CREATE OR REPLACE PROCEDURE sp_crear_triggers_empresa_de(IN p_tabla VARCHAR(64), IN p_empresa TEXT)
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_control TEXT;
  DECLARE v_j INT DEFAULT 0;
  DECLARE v_evento VARCHAR(6);
  DECLARE v_nombre VARCHAR(64);
  DECLARE v_cuando VARCHAR(6);
  DECLARE v_cuerpo LONGTEXT;
  DECLARE v_autor TEXT;
  DECLARE v_tabla TEXT DEFAULT CONCAT('`', REPLACE(p_tabla, '`', '``'), '`');
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_nombre = NULL;
  WHILE v_j < 3 DO
    SET v_j = v_j + 1;
    SET v_evento = ELT(v_j, 'INSERT', 'UPDATE', 'DELETE');
    IF NOT EXISTS (SELECT 1 FROM information_schema.triggers
                    WHERE event_object_schema = DATABASE() AND event_object_table = p_tabla
                      AND event_manipulation = v_evento
                      AND action_statement LIKE '%Su usuario no tiene acceso a esta empresa%') THEN
      SET v_control = teskalf_control_empresa_de(v_j, p_empresa);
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

-- Every trigger that asks whether the session is a user or holds a right
-- (the company check, the change stamps, the events' and the outside
-- connections' own) made again on the rights' copies, once they exist, in its
-- place among its table's triggers: a trigger made before the copies, or by a
-- migration that names usuarios or usu_permisos, would read rows any session
-- may lock. Both copies have the columns these read (id, tipo; the rights'
-- key).
CREATE OR REPLACE PROCEDURE sp_crear_triggers_derechos()
  SQL SECURITY INVOKER
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.tables
              WHERE table_schema = DATABASE() AND table_name = 'sys_usuarios') THEN
    FOR g IN (SELECT t.trigger_name AS nombre, t.event_object_table AS tabla,
                     t.action_timing AS cuando, t.event_manipulation AS evento,
                     t.action_statement AS cuerpo,
                     CONCAT(QUOTE(SUBSTRING_INDEX(t.definer, '@', 1)), '@',
                            QUOTE(SUBSTRING_INDEX(t.definer, '@', -1))) AS autor,
                     (SELECT s.trigger_name FROM information_schema.triggers s
                       WHERE s.trigger_schema = t.trigger_schema
                         AND s.event_object_table = t.event_object_table
                         AND s.event_manipulation = t.event_manipulation
                         AND s.action_timing = t.action_timing
                         AND s.action_order > t.action_order
                       ORDER BY s.action_order LIMIT 1) AS siguiente
                FROM information_schema.triggers t
               WHERE t.trigger_schema = DATABASE()
                 AND t.action_statement
                     REGEXP 'SELECT 1[[:space:]]+FROM[[:space:]]+(usuarios|usu_permisos)[[:space:]]'
               ORDER BY t.event_object_table, t.event_manipulation, t.action_timing,
                        t.action_order DESC) DO
      EXECUTE IMMEDIATE CONCAT('DROP TRIGGER `', REPLACE(g.nombre, '`', '``'), '`');
      EXECUTE IMMEDIATE CONCAT(
        'CREATE DEFINER=', g.autor, ' TRIGGER `', REPLACE(g.nombre, '`', '``'), '` ', g.cuando, ' ',
        g.evento, ' ON `', REPLACE(g.tabla, '`', '``'), '` FOR EACH ROW ',
        IF(g.siguiente IS NULL, '', CONCAT('PRECEDES `', REPLACE(g.siguiente, '`', '``'), '` ')),
        REGEXP_REPLACE(REGEXP_REPLACE(g.cuerpo,
                                      '(SELECT 1[[:space:]]+FROM[[:space:]]+)usuarios([[:space:]])',
                                      '\\1sys_usuarios\\2'),
                       '(SELECT 1[[:space:]]+FROM[[:space:]]+)usu_permisos([[:space:]])',
                       '\\1sys_permisos\\2'));
    END FOR;
  END IF;
END;

-- Every table: the tables with an event still unchecked, from one reading of
-- the schema's triggers; the lines whose company is their header's; then
-- every trigger that reads the rights, on their copies.
CREATE OR REPLACE PROCEDURE sp_crear_triggers_empresa()
  SQL SECURITY INVOKER
BEGIN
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
  FOR t IN (SELECT table_name AS tabla FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
               AND teskalf_empresa_linea(table_name) IS NOT NULL ORDER BY 1) DO
    CALL sp_crear_triggers_empresa_de(t.tabla, teskalf_empresa_linea(t.tabla));
  END FOR;
  CALL sp_crear_triggers_derechos();
END;
