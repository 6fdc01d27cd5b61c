-- The triggers that keep a year's stock by product, warehouse and month
-- (movinv_salmes_YYYY): per company, product, warehouse, month and voucher
-- type, the quantities and number of the lines of documents in force
-- ('Activo', 'Retorno', 'Factura'), but for an invoice's lines of goods a
-- delivery note took out (det_de_remision). A line's insert, change or
-- delete moves its own quantity; a
-- header's delete or change of company, month, type or counted state moves
-- the quantities of all its lines.
--
-- A header is written before its lines, so a new header has none and its
-- insert reads nothing: a read of the lines there would lock the end of
-- their index, where every concurrent save inserts. A line whose header does
-- not exist counts nothing, as in every reading of the stock (they all join
-- the header). Made by sp_crear_tablas_anio; an existing trigger is left as
-- it is.
CREATE OR REPLACE PROCEDURE sp_crear_triggers_salmes(IN p_anio INT)
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_i INT DEFAULT 1;
  DECLARE v_sql TEXT;
  -- A line's quantity, with a sign, added to the stock of its header's key.
  DECLARE v_linea TEXT DEFAULT
    'INSERT INTO movinv_salmes_@ (empresa, det_cod, det_bod, periodo, cab_tip, cantidad, lineas)
     SELECT c.empresa, #.det_cod, #.det_bod, EXTRACT(YEAR_MONTH FROM c.cab_fec), c.cab_tip,
            $ #.det_cantidad, $ 1
       FROM movinv_cab_@ c
      WHERE c.cab_id = #.cab_id AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'')
        AND #.det_de_remision = 0
     ON DUPLICATE KEY UPDATE cantidad = cantidad + VALUES(cantidad),
       lineas = lineas + VALUES(lineas)';
  -- All the lines of a header, with a sign, under the header's key.
  DECLARE v_cabeza TEXT DEFAULT
    'IF #.cab_estado IN (''Activo'', ''Retorno'', ''Factura'') THEN
       INSERT INTO movinv_salmes_@ (empresa, det_cod, det_bod, periodo, cab_tip, cantidad, lineas)
       SELECT #.empresa, d.det_cod, d.det_bod, EXTRACT(YEAR_MONTH FROM #.cab_fec), #.cab_tip,
              $ SUM(d.det_cantidad), $ COUNT(*)
         FROM movinv_det_@ d WHERE d.cab_id = #.cab_id AND d.det_de_remision = 0
        GROUP BY d.det_cod, d.det_bod
       ON DUPLICATE KEY UPDATE cantidad = cantidad + VALUES(cantidad),
         lineas = lineas + VALUES(lineas);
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
  SET v_menos_cabeza = REPLACE(REPLACE(REPLACE(v_cabeza, '@', p_anio), '#', 'OLD'), '$', '-');
  WHILE v_i <= 5 DO
    SET v_sql = CASE v_i
      WHEN 1 THEN CONCAT('CREATE TRIGGER IF NOT EXISTS movinv_det_', p_anio,
                         '_salmes_ai AFTER INSERT ON movinv_det_', p_anio,
                         ' FOR EACH ROW ', v_mas_linea)
      WHEN 2 THEN CONCAT('CREATE TRIGGER IF NOT EXISTS movinv_det_', p_anio,
                         '_salmes_au AFTER UPDATE ON movinv_det_', p_anio,
                         ' FOR EACH ROW IF NOT (OLD.cab_id <=> NEW.cab_id',
                         ' AND OLD.det_cod = NEW.det_cod AND OLD.det_bod = NEW.det_bod',
                         ' AND OLD.det_cantidad = NEW.det_cantidad',
                         ' AND OLD.det_de_remision = NEW.det_de_remision) THEN ',
                         v_menos_linea, '; ', v_mas_linea, '; END IF')
      WHEN 3 THEN CONCAT('CREATE TRIGGER IF NOT EXISTS movinv_det_', p_anio,
                         '_salmes_ad AFTER DELETE ON movinv_det_', p_anio,
                         ' FOR EACH ROW ', v_menos_linea)
      WHEN 4 THEN CONCAT('CREATE TRIGGER IF NOT EXISTS movinv_cab_', p_anio,
                         '_salmes_au AFTER UPDATE ON movinv_cab_', p_anio,
                         ' FOR EACH ROW IF NOT (OLD.cab_id = NEW.cab_id',
                         ' AND OLD.empresa = NEW.empresa',
                         ' AND EXTRACT(YEAR_MONTH FROM OLD.cab_fec) = EXTRACT(YEAR_MONTH FROM NEW.cab_fec)',
                         ' AND OLD.cab_tip = NEW.cab_tip',
                         ' AND (OLD.cab_estado IN (''Activo'', ''Retorno'', ''Factura''))',
                         ' = (NEW.cab_estado IN (''Activo'', ''Retorno'', ''Factura''))) THEN ',
                         v_menos_cabeza, ' ', v_mas_cabeza, ' END IF')
      ELSE CONCAT('CREATE TRIGGER IF NOT EXISTS movinv_cab_', p_anio,
                  '_salmes_ad AFTER DELETE ON movinv_cab_', p_anio,
                  ' FOR EACH ROW BEGIN ', v_menos_cabeza, ' END')
    END;
    EXECUTE IMMEDIATE v_sql;
    SET v_i = v_i + 1;
  END WHILE;
END;
