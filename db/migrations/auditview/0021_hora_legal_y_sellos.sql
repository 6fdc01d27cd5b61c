-- Audit rows and the dates a trigger stamps are Colombian legal time of the
-- server's UTC clock (teskalf_hora_legal), never the session's zone: each
-- trigger made before with NOW() is made again with it, as it was otherwise
-- (its definer, its event and timing; it goes after the table's other
-- triggers of that event, none of which depends on it).
BEGIN NOT ATOMIC
  FOR t IN (SELECT trigger_name AS nombre, event_object_table AS tabla, action_timing AS cuando,
                   event_manipulation AS evento, action_statement AS cuerpo,
                   CONCAT(QUOTE(SUBSTRING_INDEX(definer, '@', 1)), '@',
                          QUOTE(SUBSTRING_INDEX(definer, '@', -1))) AS autor
              FROM information_schema.triggers
             WHERE event_object_schema = DATABASE() AND action_statement LIKE '%NOW()%'
             ORDER BY event_object_table, event_manipulation, action_timing, action_order) DO
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER `', REPLACE(t.nombre, '`', '``'), '`');
    EXECUTE IMMEDIATE CONCAT('CREATE DEFINER=', t.autor, ' TRIGGER `', REPLACE(t.nombre, '`', '``'),
                             '` ', t.cuando, ' ', t.evento, ' ON `', REPLACE(t.tabla, '`', '``'),
                             '` FOR EACH ROW ', REPLACE(t.cuerpo, 'NOW()', 'teskalf_hora_legal()'));
  END FOR;
END;

-- The masters' and the other tables' change stamps become the server's for a
-- session, as the year's tables' are (sp_crear_triggers_sellos_tabla); a table
-- with a stamp trigger of its own keeps it.
BEGIN NOT ATOMIC
  -- (Views are passed over by the routine.)
  FOR t IN (SELECT DISTINCT c.table_name AS tabla
              FROM information_schema.columns c
             WHERE c.table_schema = DATABASE() AND c.column_name IN ('crea_usuario', 'modif_usuario')
               AND c.table_name NOT REGEXP '_([0-9]{4}|tpl)$'
               AND NOT EXISTS (SELECT 1 FROM information_schema.triggers g
                                WHERE g.event_object_schema = DATABASE()
                                  AND g.event_object_table = c.table_name
                                  AND g.trigger_name = CONCAT(c.table_name, '_sello'))
             ORDER BY 1) DO
    CALL sp_crear_triggers_sellos_tabla(t.tabla);
  END FOR;
END;

-- An event's comment is its author's: the session's own account and the
-- server's clock, never what the statement says.
CREATE TRIGGER IF NOT EXISTS teskal_eventos_sello_bi BEFORE INSERT ON Teskal_eventos FOR EACH ROW
BEGIN
  DECLARE v_cuenta VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  IF EXISTS (SELECT 1 FROM usuarios WHERE id = v_cuenta) THEN
    SET NEW.usuario = LEFT(v_cuenta, 20), NEW.fecha = CURRENT_TIMESTAMP;
  END IF;
END;
