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
