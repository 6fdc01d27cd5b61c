-- The totals by day beside the monthly ones: per company, account as posted,
-- date and voucher type, the sums and number of the lines of "Activo"
-- vouchers, kept by the same triggers in the same statements
-- (sp_crear_triggers_totmes). A report's month cut by a date reads its days
-- here instead of its lines. Every year gets the table, its triggers made
-- again with the day's statements, and its totals from its lines.
CREATE TABLE IF NOT EXISTS movctb_totdia_tpl (
  empresa INT UNSIGNED NOT NULL,
  cuenta VARCHAR(20) NOT NULL,
  fecha DATE NOT NULL,
  mov_tipo VARCHAR(5) NOT NULL,
  debito DECIMAL(20,2) NOT NULL DEFAULT 0,
  credito DECIMAL(20,2) NOT NULL DEFAULT 0,
  lineas INT NOT NULL DEFAULT 0,
  -- By date first: a report reads a run of days, every account of them.
  PRIMARY KEY (empresa, fecha, cuenta, mov_tipo)
);

BEGIN NOT ATOMIC
  FOR a IN (SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) AS anio
              FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
               AND table_name REGEXP '^movctb_totmes_[0-9]{4}$'
             ORDER BY 1) DO
    -- The triggers that keep the totals, made again with the day's.
    FOR t IN (SELECT trigger_name AS nombre FROM information_schema.triggers
               WHERE trigger_schema = DATABASE()
                 AND event_object_table IN (CONCAT('movctb_cab_', a.anio),
                                            CONCAT('movctb_det_', a.anio))
                 AND action_statement LIKE '%movctb\_totmes\_%') DO
      EXECUTE IMMEDIATE CONCAT('DROP TRIGGER ', t.nombre);
    END FOR;
    -- The year's table, then the triggers with it.
    CALL sp_crear_tablas_anio(a.anio);
    CALL sp_rehacer_totmes(NULL, a.anio);
  END FOR;
END;
