-- The change stamps of the years already there become the server's
-- (sp_crear_triggers_sellos); sp_crear_tablas_anio makes them for new years.
BEGIN NOT ATOMIC
  FOR a IN (SELECT DISTINCT CAST(RIGHT(table_name, 4) AS UNSIGNED) AS anio
              FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
               AND table_name REGEXP '^mov(ctb|inv)_(cab|det)_[0-9]{4}$'
             ORDER BY 1) DO
    CALL sp_crear_triggers_sellos(a.anio);
  END FOR;
END;
