-- Creates the movement tables of a year from their templates: every table whose
-- name ends in "_tpl" (movinv_cab_tpl -> movinv_cab_2026). Existing ones stay,
-- so a change to a template reaches them through sp_alterar_tablas_anio.
-- The migrator runs it (sessions may not); the new tables get the sessions' rights.
-- A year with voucher tables gets the triggers that keep its monthly account
-- totals (movctb_totmes_YYYY) inside every writer's own transaction, a year
-- with movement tables those that keep its stock by month (movinv_salmes_YYYY),
-- and every year the triggers that write its vouchers' changes into the audit
-- log, set their stamps and move the voucher types' counters with the headers;
-- the tables it makes with a company column refuse a company the session's
-- user lacks (sp_crear_triggers_empresa_tabla).
CREATE OR REPLACE PROCEDURE sp_crear_tablas_anio(IN p_anio INT)
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_tpl VARCHAR(64);
  DECLARE v_tabla VARCHAR(64);
  DECLARE v_nuevas TEXT DEFAULT '';
  DECLARE v_hechas TEXT;
  DECLARE c CURSOR FOR
    SELECT table_name FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_name LIKE '%\_tpl';
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  IF p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  -- The year's tables already there, in one reading.
  SET v_hechas = IFNULL((SELECT GROUP_CONCAT(table_name) FROM information_schema.tables
                          WHERE table_schema = DATABASE()
                            AND table_name LIKE CONCAT('%\_', p_anio)), '');
  OPEN c;
  leer: LOOP
    FETCH c INTO v_tpl;
    IF v_done THEN LEAVE leer; END IF;
    SET v_tabla = CONCAT(LEFT(v_tpl, CHAR_LENGTH(v_tpl) - 4), '_', p_anio);
    IF FIND_IN_SET(v_tabla, v_hechas) = 0 THEN
      SET v_nuevas = CONCAT_WS(',', NULLIF(v_nuevas, ''), v_tabla);
    END IF;
    SET @sql = CONCAT('CREATE TABLE IF NOT EXISTS `', v_tabla, '` LIKE `', v_tpl, '`');
    PREPARE s FROM @sql;
    EXECUTE s;
    DEALLOCATE PREPARE s;
  END LOOP;
  CLOSE c;
  IF (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movctb_cab_', p_anio), CONCAT('movctb_det_', p_anio),
                            CONCAT('movctb_totmes_', p_anio))) = 3 THEN
    CALL sp_crear_triggers_totmes(p_anio);
  END IF;
  IF (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movinv_cab_', p_anio), CONCAT('movinv_det_', p_anio),
                            CONCAT('movinv_salmes_', p_anio))) = 3 THEN
    CALL sp_crear_triggers_salmes(p_anio);
  END IF;
  CALL sp_crear_triggers_auditoria(p_anio);
  CALL sp_crear_triggers_sellos(p_anio);
  CALL sp_crear_triggers_numeracion(p_anio);
  -- The company check of the tables made here (the headers' triggers are made
  -- with it; an existing year's tables have theirs already).
  WHILE v_nuevas <> '' DO
    CALL sp_crear_triggers_empresa_tabla(SUBSTRING_INDEX(v_nuevas, ',', 1));
    SET v_nuevas = IF(LOCATE(',', v_nuevas) > 0, SUBSTRING(v_nuevas, LOCATE(',', v_nuevas) + 1), '');
  END WHILE;
  CALL SP_DERECHOS_SESION();
END;
