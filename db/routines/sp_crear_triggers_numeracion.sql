-- A voucher type's number is taken with the document that carries it: the
-- header of a year's voucher (movctb_cab_YYYY) or inventory document
-- (movinv_cab_YYYY) that carries the type's next number moves the type's
-- counter (sys_numeracion) on by one, in the writer's own transaction, and
-- shows it in mae_comprobantes.com_prox. A number handed out by
-- SP_NUMERO_COMPROBANTE and never used by a header is handed out again, so no
-- session can leave gaps by asking for numbers.
--
-- The shown copy is written only when no other session holds its row
-- (SKIP LOCKED): every session reads mae_comprobantes, so any may lock a row
-- of it, and a save must not wait for that. The next save that finds the row
-- free brings it up to date; so does it when the statement that writes the
-- header reads mae_comprobantes itself (an INSERT ... SELECT joining it, which
-- the server does not let its triggers write). Made by sp_crear_tablas_anio and, for the years
-- before, by the numbering's migration; an existing trigger is left as it is.
CREATE OR REPLACE PROCEDURE sp_crear_triggers_numeracion(IN p_anio INT)
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_i INT DEFAULT 0;
  DECLARE v_tabla VARCHAR(64);
  DECLARE v_tipo VARCHAR(20);
  DECLARE v_num VARCHAR(20);
  IF p_anio NOT BETWEEN 1000 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM information_schema.tables
                  WHERE table_schema = DATABASE() AND table_name = 'sys_numeracion') THEN
    SET v_i = 2;
  END IF;
  WHILE v_i < 2 DO
    SET v_i = v_i + 1;
    SET v_tabla = CONCAT(ELT(v_i, 'movctb_cab_', 'movinv_cab_'), p_anio);
    SET v_tipo = ELT(v_i, 'mov_tipo', 'cab_tip');
    SET v_num = ELT(v_i, 'mov_num', 'cab_num');
    IF EXISTS (SELECT 1 FROM information_schema.tables
                WHERE table_schema = DATABASE() AND table_name = v_tabla) THEN
      EXECUTE IMMEDIATE CONCAT(
        'CREATE TRIGGER IF NOT EXISTS ', v_tabla, '_numero_ai AFTER INSERT ON ', v_tabla,
        ' FOR EACH ROW BEGIN',
        ' DECLARE v_prox BIGINT UNSIGNED;',
        ' DECLARE v_visto BIGINT UNSIGNED;',
        ' DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_visto = NULL;',
        ' UPDATE sys_numeracion SET prox = prox + 1',
        '  WHERE empresa = NEW.empresa AND com_cod = NEW.', v_tipo,
        '    AND CAST(prox AS CHAR) = TRIM(NEW.', v_num, ');',
        ' IF ROW_COUNT() > 0 THEN BEGIN',
        '  DECLARE CONTINUE HANDLER FOR 1442 SET v_visto = NULL;',
        '  SELECT prox INTO v_prox FROM sys_numeracion',
        '   WHERE empresa = NEW.empresa AND com_cod = NEW.', v_tipo, ';',
        '  SELECT com_prox INTO v_visto FROM mae_comprobantes',
        '   WHERE empresa = NEW.empresa AND com_cod = NEW.', v_tipo, ' FOR UPDATE SKIP LOCKED;',
        '  IF v_visto IS NOT NULL AND v_visto <> v_prox THEN',
        '   UPDATE mae_comprobantes SET com_prox = v_prox',
        '    WHERE empresa = NEW.empresa AND com_cod = NEW.', v_tipo, ';',
        '  END IF;',
        ' END; END IF; END');
    END IF;
  END WHILE;
END;
