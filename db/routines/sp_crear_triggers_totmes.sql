-- The triggers that keep a year's monthly account totals (movctb_totmes_YYYY):
-- per company, account as posted, month and voucher type, the debits, credits
-- and number of the lines of "Activo" vouchers. A line's insert, change or
-- delete moves its own amounts; a header's delete or change of company, month,
-- type or state moves the amounts of all its lines. The same statements keep
-- the totals by day (movctb_totdia_YYYY, keyed by the date for the month), so
-- a month cut by a report's date is read from its days, not its lines; a
-- header's change of date within its month moves only those.
--
-- A header is written before its lines, so a new header has none and its
-- insert reads nothing: a read of the lines there would lock the end of their
-- index, where every concurrent save inserts, and deadlock the savers. A line
-- that names no header is refused, so no line ever waits uncounted for one.
--
-- The lines' triggers come from sp_crear_trigger_linea_ctb. Where the audit
-- log exists, the log's line triggers keep the lines' totals too, from the one
-- read of the header their row needs (sp_crear_triggers_auditoria), and the
-- lines get no trigger of the totals alone. Made by sp_crear_tablas_anio; an
-- existing trigger is left as it is.
CREATE OR REPLACE PROCEDURE sp_crear_triggers_totmes(IN p_anio INT)
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_i INT DEFAULT 1;
  DECLARE v_sql TEXT;
  -- All the lines of a header, with a sign, under the header's key.
  DECLARE v_cabeza TEXT DEFAULT
    'IF #.mov_estado = ''Activo'' THEN
       INSERT INTO movctb_totmes_@ (empresa, cuenta, mes, mov_tipo, debito, credito, lineas)
       SELECT #.empresa, d.lmov_cta, MONTH(#.mov_fec), #.mov_tipo, $ SUM(d.lmov_debito),
              $ SUM(d.lmov_credito), $ COUNT(*)
         FROM movctb_det_@ d WHERE d.mov_id = #.id GROUP BY d.lmov_cta
       ON DUPLICATE KEY UPDATE debito = debito + VALUES(debito),
         credito = credito + VALUES(credito), lineas = lineas + VALUES(lineas);
     END IF;';
  DECLARE v_mas_cabeza TEXT;
  DECLARE v_menos_cabeza TEXT;
  DECLARE v_dia_mas TEXT;
  DECLARE v_dia_menos TEXT;
  IF p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET v_mas_cabeza = REPLACE(REPLACE(REPLACE(v_cabeza, '@', p_anio), '#', 'NEW'), '$', '');
  SET v_menos_cabeza = REPLACE(REPLACE(REPLACE(v_cabeza, '@', p_anio), '#', 'OLD'), '$', '-');
  SET v_dia_mas = fn_totales_por_dia(p_anio, v_mas_cabeza);
  SET v_dia_menos = fn_totales_por_dia(p_anio, v_menos_cabeza);
  -- The lines' three, unless a trigger of the same event keeps their totals
  -- already (the audit log's).
  WHILE v_i <= 3 DO
    IF NOT EXISTS (SELECT 1 FROM information_schema.triggers
                    WHERE event_object_schema = DATABASE()
                      AND event_object_table = CONCAT('movctb_det_', p_anio)
                      AND event_manipulation = ELT(v_i, 'INSERT', 'UPDATE', 'DELETE')
                      AND action_statement LIKE '%movctb\_totmes\_%') THEN
      CALL sp_crear_trigger_linea_ctb(p_anio, v_i,
                                      CONCAT('movctb_det_', p_anio, '_totmes_',
                                             ELT(v_i, 'ai', 'au', 'ad')), NULL, NULL);
    END IF;
    SET v_i = v_i + 1;
  END WHILE;
  WHILE v_i <= 5 DO
    SET v_sql = CASE v_i
      WHEN 4 THEN CONCAT('CREATE TRIGGER IF NOT EXISTS movctb_cab_', p_anio,
                         '_totmes_au AFTER UPDATE ON movctb_cab_', p_anio,
                         ' FOR EACH ROW BEGIN IF NOT (OLD.id = NEW.id AND OLD.empresa = NEW.empresa',
                         ' AND MONTH(OLD.mov_fec) = MONTH(NEW.mov_fec)',
                         ' AND OLD.mov_tipo = NEW.mov_tipo',
                         ' AND (OLD.mov_estado = ''Activo'') = (NEW.mov_estado = ''Activo'')) THEN ',
                         v_menos_cabeza, ' ', v_mas_cabeza, ' END IF;',
                         IF(v_dia_menos = '', '',
                            CONCAT(' IF NOT (OLD.id = NEW.id AND OLD.empresa = NEW.empresa',
                                   ' AND OLD.mov_fec = NEW.mov_fec AND OLD.mov_tipo = NEW.mov_tipo',
                                   ' AND (OLD.mov_estado = ''Activo'') = (NEW.mov_estado = ''Activo'')) THEN ',
                                   v_dia_menos, ' ', v_dia_mas, ' END IF;')), ' END')
      ELSE CONCAT('CREATE TRIGGER IF NOT EXISTS movctb_cab_', p_anio,
                  '_totmes_ad AFTER DELETE ON movctb_cab_', p_anio,
                  ' FOR EACH ROW BEGIN ', v_menos_cabeza, ' ', v_dia_menos, ' END')
    END;
    SET @sql = v_sql;
    PREPARE s FROM @sql;
    EXECUTE s;
    DEALLOCATE PREPARE s;
    SET v_i = v_i + 1;
  END WHILE;
END;

-- One trigger of a year's accounting lines, `p_nombre`, for the event `p_evento`
-- (1 insert, 2 update, 3 delete): the line's amounts moved in the monthly
-- totals under its header's key. A new line, or one moved to another header,
-- whose header does not exist is refused. `p_despues`, when given, runs after
-- the totals with v_empresa the company of the line's header (the old row's on
-- a delete; NULL when there is none): the audit log's row. The header is then
-- read once for both, locked for reading as the totals' INSERT ... SELECT from
-- it locks it (a change of the header waits for the line's transaction); the
-- totals alone stay one statement a side. On an update `p_despues` runs only
-- when `p_cambios`, the list of the columns changed, is not empty, and the
-- header is read for it unless the totals read it already. Made only when
-- absent.
CREATE OR REPLACE PROCEDURE sp_crear_trigger_linea_ctb(IN p_anio INT, IN p_evento INT,
                                                       IN p_nombre VARCHAR(64),
                                                       IN p_cambios TEXT, IN p_despues TEXT)
  SQL SECURITY INVOKER
BEGIN
  -- A line's amounts, with a sign, added to the totals of its header's key:
  -- from the header itself, or from the header's values read before.
  DECLARE v_linea TEXT DEFAULT
    'INSERT INTO movctb_totmes_@ (empresa, cuenta, mes, mov_tipo, debito, credito, lineas) %
     ON DUPLICATE KEY UPDATE debito = debito + VALUES(debito),
       credito = credito + VALUES(credito), lineas = lineas + VALUES(lineas);';
  DECLARE v_de_cabeza TEXT DEFAULT
    'SELECT c.empresa, #.lmov_cta, MONTH(c.mov_fec), c.mov_tipo, $#.lmov_debito,
            $#.lmov_credito, $1
       FROM movctb_cab_@ c WHERE c.id = #.mov_id AND c.mov_estado = ''Activo''';
  DECLARE v_de_leida TEXT DEFAULT
    'VALUES (v_empresa, #.lmov_cta, v_mes, v_tipo, $#.lmov_debito, $#.lmov_credito, $1)';
  DECLARE v_sin_cabeza TEXT DEFAULT
    'SIGNAL SQLSTATE ''45000'' SET MESSAGE_TEXT = ''No existe el comprobante de la línea'';';
  -- The totals alone: a line that added nothing is refused when its header
  -- does not exist (rather than one that is not "Activo"). The look for the
  -- header sits in an IF of its own: a condition is prepared whole at every
  -- line, its subquery included, even when ROW_COUNT() alone decides it.
  DECLARE v_nueva_linea TEXT DEFAULT
    'IF ROW_COUNT() = 0 AND % THEN
       IF NOT EXISTS (SELECT 1 FROM movctb_cab_@ c WHERE c.id = NEW.mov_id) THEN ! END IF;
     END IF;';
  -- Read once: v_mes is the header's month when it is "Activo", NULL
  -- otherwise. A header that is not there leaves them all NULL: a new line
  -- refuses it (and needs no handler), a change or a delete goes on without a
  -- warning.
  DECLARE v_variables TEXT DEFAULT
    'DECLARE v_empresa INT UNSIGNED;
     DECLARE v_mes TINYINT UNSIGNED;
     DECLARE v_fecha DATE;
     DECLARE v_tipo VARCHAR(64);';
  DECLARE v_sin_aviso TEXT DEFAULT
    'DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_empresa = NULL, v_mes = NULL, v_fecha = NULL;';
  DECLARE v_cabeza TEXT DEFAULT
    'SELECT c.empresa, IF(c.mov_estado = ''Activo'', MONTH(c.mov_fec), NULL),
            IF(c.mov_estado = ''Activo'', c.mov_fec, NULL), c.mov_tipo
       INTO v_empresa, v_mes, v_fecha, v_tipo
       FROM movctb_cab_@ c WHERE c.id = #.mov_id LOCK IN SHARE MODE;';
  DECLARE v_mas TEXT;
  DECLARE v_menos TEXT;
  DECLARE v_cuerpo TEXT;
  IF p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET v_linea = REPLACE(v_linea, '%', IF(p_despues IS NULL, v_de_cabeza, v_de_leida));
  -- The day's totals first: the header's check after reads the month's
  -- ROW_COUNT().
  SET v_linea = CONCAT(fn_totales_por_dia(p_anio, v_linea), ' ', v_linea);
  SET v_mas = REPLACE(REPLACE(REPLACE(v_linea, '@', p_anio), '#', 'NEW'), '$', '');
  SET v_menos = REPLACE(REPLACE(REPLACE(v_linea, '@', p_anio), '#', 'OLD'), '$', '-');
  SET v_nueva_linea = REPLACE(REPLACE(v_nueva_linea, '@', p_anio), '!', v_sin_cabeza);
  SET v_cabeza = REPLACE(v_cabeza, '@', p_anio);
  SET v_sin_cabeza = CONCAT('IF v_empresa IS NULL THEN ', v_sin_cabeza, ' END IF;');
  SET v_cuerpo = CASE
    WHEN p_despues IS NULL THEN ELT(p_evento,
      CONCAT(v_mas, ' ', REPLACE(v_nueva_linea, '%', 'TRUE')),
      CONCAT('IF NOT (OLD.mov_id <=> NEW.mov_id AND BINARY OLD.lmov_cta = BINARY NEW.lmov_cta',
             ' AND OLD.lmov_debito = NEW.lmov_debito',
             ' AND OLD.lmov_credito = NEW.lmov_credito) THEN ', v_menos, ' ', v_mas, ' ',
             REPLACE(v_nueva_linea, '%', 'OLD.mov_id <> NEW.mov_id'), ' END IF;'),
      v_menos)
    WHEN p_evento = 1 THEN CONCAT(v_variables, REPLACE(v_cabeza, '#', 'NEW'), v_sin_cabeza,
                                  ' IF v_mes IS NOT NULL THEN ', v_mas, ' END IF; ', p_despues)
    WHEN p_evento = 2 THEN CONCAT(
      v_variables, ' DECLARE v_leida BOOL DEFAULT FALSE; ', v_sin_aviso,
      ' IF NOT (OLD.mov_id <=> NEW.mov_id AND BINARY OLD.lmov_cta = BINARY NEW.lmov_cta',
      ' AND OLD.lmov_debito = NEW.lmov_debito AND OLD.lmov_credito = NEW.lmov_credito) THEN ',
      REPLACE(v_cabeza, '#', 'OLD'), ' IF v_mes IS NOT NULL THEN ', v_menos, ' END IF;',
      ' IF OLD.mov_id <> NEW.mov_id THEN SET v_empresa = NULL, v_mes = NULL, v_fecha = NULL; ',
      REPLACE(v_cabeza, '#', 'NEW'), v_sin_cabeza, ' END IF;',
      ' IF v_mes IS NOT NULL THEN ', v_mas, ' END IF; SET v_leida = TRUE; END IF;',
      ' BEGIN DECLARE v_cambios TEXT; SET v_cambios = ', p_cambios,
      '; IF v_cambios <> '''' THEN IF NOT v_leida THEN ', REPLACE(v_cabeza, '#', 'NEW'),
      ' END IF; ', p_despues, ' END IF; END;')
    ELSE CONCAT(v_variables, ' ', v_sin_aviso, ' ', REPLACE(v_cabeza, '#', 'OLD'),
                ' IF v_mes IS NOT NULL THEN ', v_menos, ' END IF; ', p_despues)
  END;
  SET @sql = CONCAT('CREATE TRIGGER IF NOT EXISTS ', p_nombre, ' AFTER ',
                    ELT(p_evento, 'INSERT', 'UPDATE', 'DELETE'), ' ON movctb_det_', p_anio,
                    ' FOR EACH ROW BEGIN ', v_cuerpo, ' END');
  PREPARE s FROM @sql;
  EXECUTE s;
  DEALLOCATE PREPARE s;
END;

-- A statement of the monthly totals made the same statement of the year's
-- totals by day (the table, its date column, the date in place of the
-- month); nothing for a year without them (before their migration).
CREATE OR REPLACE FUNCTION fn_totales_por_dia(p_anio INT, p_sql TEXT) RETURNS TEXT
  READS SQL DATA SQL SECURITY INVOKER
  RETURN IF(EXISTS (SELECT 1 FROM information_schema.tables
                     WHERE table_schema = DATABASE()
                       AND table_name = CONCAT('movctb_totdia_', p_anio)),
            REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(
              p_sql, 'movctb_totmes_', 'movctb_totdia_'), ', mes, mov_tipo', ', fecha, mov_tipo'),
              'MONTH(NEW.mov_fec)', 'NEW.mov_fec'), 'MONTH(OLD.mov_fec)', 'OLD.mov_fec'),
              'MONTH(c.mov_fec), c.mov_tipo', 'c.mov_fec, c.mov_tipo'),
              'v_mes, v_tipo', 'v_fecha, v_tipo'),
            '');
