-- Extends a per-year template and every year table already made from it
-- (movinv_cab_tpl and movinv_cab_2024, movinv_cab_2025...): CREATE ... LIKE
-- copies a template only when a year is made, so a migration that changes a
-- template changes the years through this.
--   CALL sp_alterar_tablas_anio('movinv_cab_tpl',
--                               'ADD COLUMN IF NOT EXISTS obs VARCHAR(200) NULL');
-- The clause is the migration's own text, what follows ALTER TABLE <table>;
-- written with IF [NOT] EXISTS, a migration that stopped halfway runs again.
-- The tables altered are those the schema names, never the text given. The
-- audit update trigger of each audited year table altered is made again
-- in the same run, so it compares the columns the table now has (and checks
-- the company again where it did).
CREATE OR REPLACE PROCEDURE sp_alterar_tablas_anio(IN p_plantilla VARCHAR(64), IN p_clausula TEXT)
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_tpl VARCHAR(64);
  DECLARE v_base VARCHAR(64);
  DECLARE v_tabla VARCHAR(64);
  DECLARE v_msg VARCHAR(200);
  DECLARE c CURSOR FOR
    SELECT table_name FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND CHAR_LENGTH(table_name) = CHAR_LENGTH(v_base) + 5
       AND LEFT(table_name, CHAR_LENGTH(v_base) + 1) = CONCAT(v_base, '_')
       AND RIGHT(table_name, 4) REGEXP '^[0-9]{4}$'
     ORDER BY table_name;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  SET v_tpl = (SELECT table_name FROM information_schema.tables
                WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
                  AND table_name = p_plantilla AND table_name LIKE '%\_tpl' LIMIT 1);
  IF v_tpl IS NULL THEN
    SET v_msg = CONCAT('No existe la plantilla de tablas por año ', LEFT(p_plantilla, 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  SET v_base = LEFT(v_tpl, CHAR_LENGTH(v_tpl) - 4);
  SET @sql = CONCAT('ALTER TABLE `', REPLACE(v_tpl, '`', '``'), '` ', p_clausula);
  PREPARE s FROM @sql;
  EXECUTE s;
  DEALLOCATE PREPARE s;
  OPEN c;
  leer: LOOP
    FETCH c INTO v_tabla;
    IF v_done THEN LEAVE leer; END IF;
    SET @sql = CONCAT('ALTER TABLE `', REPLACE(v_tabla, '`', '``'), '` ', p_clausula);
    PREPARE s FROM @sql;
    EXECUTE s;
    DEALLOCATE PREPARE s;
    -- An audited year table's update trigger lists the columns it compares:
    -- made again on the table as it now stands.
    IF EXISTS (SELECT 1 FROM information_schema.triggers
                WHERE event_object_schema = DATABASE() AND event_object_table = v_tabla
                  AND trigger_name = CONCAT(v_tabla, '_aud_au')) THEN
      SET @sql = CONCAT('DROP TRIGGER IF EXISTS `', REPLACE(v_tabla, '`', '``'), '_aud_au`');
      PREPARE s FROM @sql;
      EXECUTE s;
      DEALLOCATE PREPARE s;
      CALL sp_crear_triggers_auditoria(CAST(RIGHT(v_tabla, 4) AS UNSIGNED));
      CALL sp_crear_triggers_empresa_tabla(v_tabla);
    END IF;
  END LOOP;
  CLOSE c;
END;
