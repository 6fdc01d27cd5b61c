-- An accounting line's log row and its monthly totals are written by one
-- trigger of each event, which reads the line's header once for both: every
-- existing year's line triggers of the log are made again (their maker leaves
-- an existing one as it is), and the totals' own line triggers go with it. The
-- log's rows and the totals are unchanged.
BEGIN NOT ATOMIC
  FOR a IN (SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) AS anio
              FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
               AND table_name REGEXP '^movctb_det_[0-9]{4}$'
             ORDER BY 1) DO
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movctb_det_', a.anio, '_aud_ai');
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movctb_det_', a.anio, '_aud_au');
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movctb_det_', a.anio, '_aud_ad');
    CALL sp_crear_triggers_auditoria(a.anio);
  END FOR;
END;
