-- The triggers that keep a year's monthly account totals (movctb_totmes_YYYY):
-- per company, account as posted, month and voucher type, the debits, credits
-- and number of the lines of "Activo" vouchers. A line's insert, change or
-- delete moves its own amounts; a header's delete or change of company, month,
-- type or state moves the amounts of all its lines.
--
-- A header is written before its lines, so a new header has none and its
-- insert reads nothing: a read of the lines there would lock the end of their
-- index, where every concurrent save inserts, and deadlock the savers. A line
-- that names no header is refused, so no line ever waits uncounted for one.
-- Made by sp_crear_tablas_anio; an existing trigger is left as it is.
CREATE OR REPLACE PROCEDURE sp_crear_triggers_totmes(IN p_anio INT)
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_i INT DEFAULT 1;
  DECLARE v_sql TEXT;
  -- A line's amounts, with a sign, added to the totals of its header's key.
  DECLARE v_linea TEXT DEFAULT
    'INSERT INTO movctb_totmes_@ (empresa, cuenta, mes, mov_tipo, debito, credito, lineas)
     SELECT c.empresa, #.lmov_cta, MONTH(c.mov_fec), c.mov_tipo, $ #.lmov_debito,
            $ #.lmov_credito, $ 1
       FROM movctb_cab_@ c WHERE c.id = #.mov_id AND c.mov_estado = ''Activo''
     ON DUPLICATE KEY UPDATE debito = debito + VALUES(debito),
       credito = credito + VALUES(credito), lineas = lineas + VALUES(lineas)';
  -- All the lines of a header, with a sign, under the header's key.
  DECLARE v_cabeza TEXT DEFAULT
    'IF #.mov_estado = ''Activo'' THEN
       INSERT INTO movctb_totmes_@ (empresa, cuenta, mes, mov_tipo, debito, credito, lineas)
       SELECT #.empresa, d.lmov_cta, MONTH(#.mov_fec), #.mov_tipo, $ SUM(d.lmov_debito),
              $ SUM(d.lmov_credito), $ COUNT(*)
         FROM movctb_det_@ d WHERE d.mov_id = #.id GROUP BY d.lmov_cta
       ON DUPLICATE KEY UPDATE debito = debito + VALUES(debito),
         credito = credito + VALUES(credito), lineas = lineas + VALUES(lineas);
     END IF;';
  -- After a line's amounts were added: a line that added nothing is refused
  -- when its header does not exist (rather than one that is not "Activo").
  -- The look for the header sits in an IF of its own: a condition is
  -- prepared whole at every line, its subquery included, even when
  -- ROW_COUNT() alone decides it.
  DECLARE v_nueva_linea TEXT DEFAULT
    'IF ROW_COUNT() = 0 AND % THEN
       IF NOT EXISTS (SELECT 1 FROM movctb_cab_@ c WHERE c.id = NEW.mov_id) THEN
         SIGNAL SQLSTATE ''45000'' SET MESSAGE_TEXT = ''No existe el comprobante de la línea'';
       END IF;
     END IF;';
  DECLARE v_mas_linea TEXT;
  DECLARE v_menos_linea TEXT;
  DECLARE v_mas_cabeza TEXT;
  DECLARE v_menos_cabeza TEXT;
  IF p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET v_mas_linea = REPLACE(REPLACE(REPLACE(v_linea, '@', p_anio), '#', 'NEW'), '$', '');
  SET v_menos_linea = REPLACE(REPLACE(REPLACE(v_linea, '@', p_anio), '#', 'OLD'), '$', '-');
  SET v_mas_cabeza = REPLACE(REPLACE(REPLACE(v_cabeza, '@', p_anio), '#', 'NEW'), '$', '');
  SET v_nueva_linea = REPLACE(v_nueva_linea, '@', p_anio);
  SET v_menos_cabeza = REPLACE(REPLACE(REPLACE(v_cabeza, '@', p_anio), '#', 'OLD'), '$', '-');
  WHILE v_i <= 5 DO
    SET v_sql = CASE v_i
      WHEN 1 THEN CONCAT('CREATE TRIGGER IF NOT EXISTS movctb_det_', p_anio,
                         '_totmes_ai AFTER INSERT ON movctb_det_', p_anio,
                         ' FOR EACH ROW BEGIN ', v_mas_linea, '; ',
                         REPLACE(v_nueva_linea, '%', 'TRUE'), ' END')
      WHEN 2 THEN CONCAT('CREATE TRIGGER IF NOT EXISTS movctb_det_', p_anio,
                         '_totmes_au AFTER UPDATE ON movctb_det_', p_anio,
                         ' FOR EACH ROW IF NOT (OLD.mov_id <=> NEW.mov_id',
                         ' AND BINARY OLD.lmov_cta = BINARY NEW.lmov_cta',
                         ' AND OLD.lmov_debito = NEW.lmov_debito',
                         ' AND OLD.lmov_credito = NEW.lmov_credito) THEN ',
                         v_menos_linea, '; ', v_mas_linea, '; ',
                         REPLACE(v_nueva_linea, '%', 'OLD.mov_id <> NEW.mov_id'), ' END IF')
      WHEN 3 THEN CONCAT('CREATE TRIGGER IF NOT EXISTS movctb_det_', p_anio,
                         '_totmes_ad AFTER DELETE ON movctb_det_', p_anio,
                         ' FOR EACH ROW ', v_menos_linea)
      WHEN 4 THEN CONCAT('CREATE TRIGGER IF NOT EXISTS movctb_cab_', p_anio,
                         '_totmes_au AFTER UPDATE ON movctb_cab_', p_anio,
                         ' FOR EACH ROW IF NOT (OLD.id = NEW.id AND OLD.empresa = NEW.empresa',
                         ' AND MONTH(OLD.mov_fec) = MONTH(NEW.mov_fec)',
                         ' AND OLD.mov_tipo = NEW.mov_tipo',
                         ' AND (OLD.mov_estado = ''Activo'') = (NEW.mov_estado = ''Activo'')) THEN ',
                         v_menos_cabeza, ' ', v_mas_cabeza, ' END IF')
      ELSE CONCAT('CREATE TRIGGER IF NOT EXISTS movctb_cab_', p_anio,
                  '_totmes_ad AFTER DELETE ON movctb_cab_', p_anio,
                  ' FOR EACH ROW BEGIN ', v_menos_cabeza, ' END')
    END;
    SET @sql = v_sql;
    PREPARE s FROM @sql;
    EXECUTE s;
    DEALLOCATE PREPARE s;
    SET v_i = v_i + 1;
  END WHILE;
END;
