-- What the credit notes returned of each unit of an invoice, kept on the unit
-- itself (det_cant_dev of a line, lot_cant_dev of a lot, ser_cant_dev of a
-- serial), so the note's form reads what is left without going over every
-- note: sp_kernel_marcar_devuelto, the kernel's operation, is called in the
-- unit of work that saves, voids or deletes a note, and makes again the
-- figures of the invoice it corrects.
--
--   sp_kernel_marcar_devuelto(empresa, año, nota, cuenta): the note cab_id `nota` of the
--     year; `cuenta` 1 when it counts (its save), 0 when it goes (its void:
--     the note must be stored 'Anulado', an active one still counts; its
--     delete is the kernel's, sp_kernel_eliminar_documento, which marks
--     through sp_kernel_marcar_devuelto_filas before the rows go). Its invoice is the one of its
--     control document (cab_ctrl_doc, cab_ctrl_num) or of its rows of
--     movinv_rel_facturas, of the note's year or the year before. A note of
--     no invoice ("SINFAC") changes nothing. For a user with the sales
--     module in the company (fn_kernel_derecho, "5"), inside the caller's
--     transaction, which it neither starts nor commits.
--   sp_nc_devuelto_factura(empresa, año, factura, año_nota, nota): the units
--     of the invoice cab_id `factura`, leaving out the note (año_nota, nota)
--     (0, 0: none). Run by the operation with its rights; sessions do not run
--     it.
--
-- The notes counted are those of a type with com_not 1 and kind 'C', not
-- voided, of the invoice's year and of the next (these when they name the
-- invoice's date), linked by control document or by the registry. What they
-- returned of a product, warehouse, lot and serial is taken from the
-- invoice's first units on. Only rows whose figure changes are written.
CREATE OR REPLACE PROCEDURE sp_nc_devuelto_factura(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                   IN p_fac INT UNSIGNED, IN p_nota_anio INT,
                                                   IN p_nota INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_notas TEXT;
  DECLARE v_unidades TEXT DEFAULT CONCAT(
    ' SELECT d.det_id, d.det_cod, d.det_bod, IFNULL(l.lot_lote, '''') AS lote,',
    '   IFNULL(s.ser_serie, '''') AS serie,',
    '   IF(l.lot_id IS NOT NULL, ABS(l.lot_cantidad),',
    '      IF(s.ser_id IS NOT NULL, 1, ABS(d.det_cantidad))) AS cant,',
    '   IFNULL(l.lot_id, IFNULL(s.ser_id, 0)) AS sub, IFNULL(l.lot_id, 0) AS lot_id,',
    '   IFNULL(s.ser_id, 0) AS ser_id',
    '  FROM movinv_det_YYYY d',
    '  LEFT JOIN movinv_lot_YYYY l ON l.cab_id = d.cab_id AND l.det_id = d.det_id',
    '  LEFT JOIN movinv_ser_YYYY s ON s.cab_id = d.cab_id AND s.det_id = d.det_id',
    '   AND l.lot_id IS NULL');
  DECLARE v_sql TEXT;
  DECLARE v_z INT;
  DECLARE v_gcl BIGINT UNSIGNED;
  IF p_anio IS NULL OR p_anio < 1000 OR p_anio > 9998 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  -- The notes of year ZZZZ against the invoice f of year YYYY.
  SET v_notas = CONCAT(
    ' SELECT n.cab_id, ZZZZ AS anio FROM movinv_cab_YYYY f',
    '   JOIN movinv_cab_ZZZZ n ON n.empresa = f.empresa AND n.cab_ctrl_doc = f.cab_tip',
    '    AND n.cab_ctrl_num = f.cab_num AND n.cab_estado <> ''Anulado''',
    '    AND (ZZZZ = YYYY OR YEAR(n.cab_odc_fec) = YYYY)',
    '   JOIN mae_comprobantes t ON t.empresa = n.empresa AND t.com_cod = n.cab_tip',
    '    AND t.com_not = 1 AND t.com_fac_tiponot = ''C''',
    '  WHERE f.empresa = @ncd_emp AND f.cab_id = @ncd_fac',
    ' UNION',
    ' SELECT n.cab_id, ZZZZ FROM movinv_cab_YYYY f',
    '   JOIN movinv_rel_facturas r ON r.empresa = f.empresa AND r.tfac = f.cab_tip',
    '    AND r.nfac = f.cab_num AND r.cab_ano = ZZZZ AND NOT (ZZZZ = YYYY AND r.cab_id = f.cab_id)',
    '    AND (ZZZZ = YYYY OR YEAR(r.ffac) = YYYY)',
    '   JOIN movinv_cab_ZZZZ n ON n.cab_id = r.cab_id AND n.empresa = f.empresa',
    '    AND n.cab_estado <> ''Anulado''',
    '   JOIN mae_comprobantes t ON t.empresa = n.empresa AND t.com_cod = n.cab_tip',
    '    AND t.com_not = 1 AND t.com_fac_tiponot = ''C''',
    '  WHERE f.empresa = @ncd_emp AND f.cab_id = @ncd_fac');
  SET @ncd_emp = p_empresa, @ncd_fac = p_fac, @ncd_nanio = IFNULL(p_nota_anio, 0),
      @ncd_nota = IFNULL(p_nota, 0);
  -- What the notes of the invoice's year, and of the next when its tables
  -- exist, returned by product, warehouse, lot and serial.
  SET v_sql = CONCAT(
    ' SELECT u.det_cod, u.det_bod, u.lote, u.serie, SUM(u.cant) AS cant FROM (',
    '  SELECT x.anio, x.cab_id, d.det_cod, d.det_bod, IFNULL(l.lot_lote, '''') AS lote,',
    '    IFNULL(s.ser_serie, '''') AS serie, IF(l.lot_id IS NOT NULL, ABS(l.lot_cantidad),',
    '    IF(s.ser_id IS NOT NULL, 1, ABS(d.det_cantidad))) AS cant',
    '   FROM (', REPLACE(v_notas, 'ZZZZ', 'YYYY'), ') x',
    '   JOIN movinv_det_YYYY d ON d.cab_id = x.cab_id',
    '   LEFT JOIN movinv_lot_YYYY l ON l.cab_id = d.cab_id AND l.det_id = d.det_id',
    '   LEFT JOIN movinv_ser_YYYY s ON s.cab_id = d.cab_id AND s.det_id = d.det_id',
    '    AND l.lot_id IS NULL');
  SET v_z = p_anio + 1;
  IF EXISTS (SELECT 1 FROM information_schema.tables WHERE table_schema = DATABASE()
                AND table_name = CONCAT('movinv_lot_', v_z)) THEN
    SET v_sql = CONCAT(v_sql,
      ' UNION ALL',
      '  SELECT x.anio, x.cab_id, d.det_cod, d.det_bod, IFNULL(l.lot_lote, '''') AS lote,',
      '    IFNULL(s.ser_serie, '''') AS serie, IF(l.lot_id IS NOT NULL, ABS(l.lot_cantidad),',
      '    IF(s.ser_id IS NOT NULL, 1, ABS(d.det_cantidad))) AS cant',
      '   FROM (', v_notas, ') x',
      '   JOIN movinv_det_ZZZZ d ON d.cab_id = x.cab_id',
      '   LEFT JOIN movinv_lot_ZZZZ l ON l.cab_id = d.cab_id AND l.det_id = d.det_id',
      '   LEFT JOIN movinv_ser_ZZZZ s ON s.cab_id = d.cab_id AND s.det_id = d.det_id',
      '    AND l.lot_id IS NULL');
  END IF;
  SET v_sql = CONCAT(v_sql,
    ' ) u WHERE NOT (u.anio = @ncd_nanio AND u.cab_id = @ncd_nota)',
    ' GROUP BY u.det_cod, u.det_bod, u.lote, u.serie');
  -- Each unit of the invoice with what was returned of it.
  SET v_sql = CONCAT(
    'SELECT p.det_id, p.lot_id, p.ser_id, LEAST(p.cant, GREATEST(0, IFNULL(v.cant, 0) -',
    '   IFNULL(SUM(p.cant) OVER (PARTITION BY p.det_cod, p.det_bod, p.lote, p.serie',
    '     ORDER BY p.det_id, p.sub ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)))',
    '   AS dev',
    '  FROM (', v_unidades, ' WHERE d.cab_id = @ncd_fac) p',
    '  LEFT JOIN (', v_sql, ') v ON v.det_cod = p.det_cod AND v.det_bod = p.det_bod',
    '   AND v.lote = p.lote AND v.serie = p.serie');
  SET v_sql = REPLACE(REPLACE(v_sql, 'ZZZZ', v_z), 'YYYY', p_anio);
  -- Read first by a plain read (SELECT ... INTO), then written: the read
  -- inside an UPDATE would share-lock the note types' rows, and a session
  -- holding one (sessions read them) would hold every note's save.
  SET v_gcl = @@SESSION.group_concat_max_len;
  SET SESSION group_concat_max_len = 1073741824;
  SET @ncd_sql = CONCAT(
    'SELECT JSON_ARRAYAGG(JSON_OBJECT(''det'', q.det_id, ''lot'', q.lot_id, ''ser'', q.ser_id,',
    ' ''dev'', CAST(q.dev AS CHAR))) INTO @ncd_dev FROM (', v_sql, ') q');
  EXECUTE IMMEDIATE @ncd_sql;
  SET SESSION group_concat_max_len = v_gcl;
  SET v_sql = CONCAT('JSON_TABLE(@ncd_dev, ''$[*]'' COLUMNS (det_id INT UNSIGNED PATH ''$.det'',',
                     ' lot_id INT UNSIGNED PATH ''$.lot'', ser_id INT UNSIGNED PATH ''$.ser'',',
                     ' dev DECIMAL(30, 10) PATH ''$.dev''))');
  SET @ncd_dev = IFNULL(@ncd_dev, '[]');
  SET @ncd_sql = CONCAT(
    'UPDATE movinv_det_', p_anio, ' d JOIN (SELECT det_id, SUM(dev) AS dev FROM ', v_sql,
    ' q GROUP BY det_id) q ON q.det_id = d.det_id',
    ' SET d.det_cant_dev = q.dev WHERE d.cab_id = @ncd_fac AND d.det_cant_dev <> q.dev');
  EXECUTE IMMEDIATE @ncd_sql;
  SET @ncd_sql = CONCAT(
    'UPDATE movinv_lot_', p_anio, ' l JOIN ', v_sql, ' q ON q.lot_id = l.lot_id',
    ' SET l.lot_cant_dev = q.dev WHERE l.cab_id = @ncd_fac AND q.lot_id <> 0',
    '  AND l.lot_cant_dev <> q.dev');
  EXECUTE IMMEDIATE @ncd_sql;
  SET @ncd_sql = CONCAT(
    'UPDATE movinv_ser_', p_anio, ' s JOIN ', v_sql, ' q ON q.ser_id = s.ser_id',
    ' SET s.ser_cant_dev = q.dev WHERE s.cab_id = @ncd_fac AND q.ser_id <> 0',
    '  AND s.ser_cant_dev <> q.dev');
  EXECUTE IMMEDIATE @ncd_sql;
END;

CREATE OR REPLACE PROCEDURE sp_kernel_marcar_devuelto(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                      IN p_nota INT UNSIGNED,
                                                      IN p_cuenta TINYINT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_marcar_devuelto THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_marcar_devuelto;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_marcar_devuelto = FALSE;
    SET @k_kernel_marcar_devuelto = TRUE;
    SAVEPOINT k_kernel_marcar_devuelto;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para grabar devoluciones de venta en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio < 1000 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  -- Bound to the stored note, not to the caller's moment: an active note's
  -- returns are never left out.
  SET p_cuenta = IFNULL(p_cuenta, 0) <> 0;
  IF NOT p_cuenta THEN
    SET @ncd_estado = NULL;
    EXECUTE IMMEDIATE CONCAT('SELECT cab_estado INTO @ncd_estado FROM movinv_cab_', p_anio,
                             ' WHERE empresa = ? AND cab_id = ? FOR UPDATE')
      USING p_empresa, p_nota;
    IF IFNULL(@ncd_estado, '') <> 'Anulado' THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Lo devuelto por la nota se quita solo al anularla o eliminarla';
    END IF;
  END IF;
  CALL sp_kernel_marcar_devuelto_filas(p_empresa, p_anio, p_nota, p_cuenta);
END;

CREATE OR REPLACE PROCEDURE sp_kernel_marcar_devuelto_filas(IN p_empresa INT UNSIGNED,
                                                            IN p_anio INT, IN p_nota INT UNSIGNED,
                                                            IN p_cuenta TINYINT)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT;
  SET @ncd_emp = p_empresa, @ncd_nota = p_nota;
  SET v_anio = p_anio;
  anios: WHILE v_anio >= p_anio - 1 DO
    IF NOT EXISTS (SELECT 1 FROM information_schema.tables WHERE table_schema = DATABASE()
                      AND table_name = CONCAT('movinv_cab_', v_anio)) THEN
      LEAVE anios;
    END IF;
    -- The invoice (a type with com_fac 1 that is no note) the note names.
    SET @ncd_fac = NULL;
    SET @ncd_sql = REPLACE(REPLACE(CONCAT(
      'SELECT MAX(f.cab_id) INTO @ncd_fac FROM movinv_cab_XXXX f',
      '  JOIN mae_comprobantes m ON m.empresa = f.empresa AND m.com_cod = f.cab_tip',
      '   AND m.com_fac = 1 AND m.com_not = 0',
      ' WHERE f.empresa = @ncd_emp AND NOT (XXXX = NNNN AND f.cab_id = @ncd_nota)',
      '   AND (EXISTS (SELECT 1 FROM movinv_cab_NNNN n WHERE n.empresa = f.empresa',
      '          AND n.cab_id = @ncd_nota AND n.cab_ctrl_doc = f.cab_tip',
      '          AND n.cab_ctrl_num = f.cab_num)',
      '     OR EXISTS (SELECT 1 FROM movinv_rel_facturas r WHERE r.empresa = f.empresa',
      '          AND r.cab_ano = NNNN AND r.cab_id = @ncd_nota AND r.tfac = f.cab_tip',
      '          AND r.nfac = f.cab_num))'), 'XXXX', v_anio), 'NNNN', p_anio);
    EXECUTE IMMEDIATE @ncd_sql;
    IF @ncd_fac IS NOT NULL THEN
      CALL sp_nc_devuelto_factura(p_empresa, v_anio, @ncd_fac, IF(p_cuenta, 0, p_anio),
                                  IF(p_cuenta, 0, p_nota));
      LEAVE anios;
    END IF;
    SET v_anio = v_anio - 1;
  END WHILE;
END;
