-- The text of an expression, for an AFTER UPDATE trigger of the table, that
-- names the columns the update changed ("puc_nom, puc_nat"; empty when none),
-- leaving out the columns of p_fuera (a comma list: the stamps every save
-- moves, counters). Compared as bytes, so a change of case counts.
-- Used by the audit log's trigger makers; sessions may not run it.
CREATE OR REPLACE FUNCTION teskalfaudcambios(p_tabla VARCHAR(64), p_fuera TEXT)
  RETURNS TEXT
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  RETURN (SELECT CONCAT('CONCAT_WS('', '', ',
                        GROUP_CONCAT(CONCAT('IF(BINARY OLD.`', column_name, '` <=> BINARY NEW.`',
                                            column_name, '`, NULL, ''', column_name, ''')')
                                     ORDER BY ordinal_position SEPARATOR ', '),
                        ')')
            FROM information_schema.columns
           WHERE table_schema = DATABASE() AND table_name = p_tabla
             AND FIND_IN_SET(LOWER(column_name), LOWER(p_fuera)) = 0);
END;

-- Whether the table has its three audit triggers (<table>_aud_ai, _au, _ad),
-- each of which its maker would leave as it is: the makers then read nothing
-- more of the table. Looked up by the table, whose trigger file alone is read
-- (by their names alone the server would read every table's).
CREATE OR REPLACE FUNCTION teskalfaudhechos(p_tabla VARCHAR(64))
  RETURNS BOOLEAN
  READS SQL DATA
  SQL SECURITY INVOKER
RETURN (SELECT COUNT(*) FROM information_schema.triggers
         WHERE event_object_schema = DATABASE() AND event_object_table = p_tabla
           AND CAST(trigger_name AS BINARY) IN (CONCAT(p_tabla, '_aud_ai'), CONCAT(p_tabla, '_aud_au'),
                                                CONCAT(p_tabla, '_aud_ad'))) = 3;
