-- The users and their rights, the third parties' other records, prices and
-- taxes, the point of sale's cash, stock kept outside the year's tables,
-- contracts and a property's residents join the audited tables
-- (sp_crear_triggers_aud_maestros), and so do the rows every year's
-- documents keep beside their lines (sp_crear_triggers_auditoria, which
-- sp_crear_tablas_anio runs for the years made later).
CALL sp_crear_triggers_aud_maestros();
BEGIN NOT ATOMIC
  FOR a IN (SELECT DISTINCT CAST(RIGHT(table_name, 4) AS UNSIGNED) AS anio
              FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
               AND table_name REGEXP '^mov(ctb|inv)_(cab|det)_[0-9]{4}$'
             ORDER BY 1) DO
    CALL sp_crear_triggers_auditoria(a.anio);
  END FOR;
END;
