-- The totals' triggers no longer read a new header's lines (it has none yet)
-- and refuse a line without a header: every existing year gets them anew. The
-- totals themselves are unchanged.
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_anio INT;
  DECLARE c CURSOR FOR
    SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^movctb_totmes_[0-9]{4}$'
     ORDER BY 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  anios: LOOP
    FETCH c INTO v_anio;
    IF v_fin THEN LEAVE anios; END IF;
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movctb_det_', v_anio, '_totmes_ai');
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movctb_det_', v_anio, '_totmes_au');
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movctb_cab_', v_anio, '_totmes_ai');
    CALL sp_crear_tablas_anio(v_anio);
  END LOOP;
  CLOSE c;
END;
