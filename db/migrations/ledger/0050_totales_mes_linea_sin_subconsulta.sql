-- The line's totals triggers look for a missing header only when the line
-- added nothing: every existing year gets them anew. The totals themselves
-- are unchanged.
BEGIN NOT ATOMIC
  FOR a IN (SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) AS anio
              FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
               AND table_name REGEXP '^movctb_totmes_[0-9]{4}$'
             ORDER BY 1) DO
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movctb_det_', a.anio, '_totmes_ai');
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movctb_det_', a.anio, '_totmes_au');
    CALL sp_crear_tablas_anio(a.anio);
  END FOR;
END;
