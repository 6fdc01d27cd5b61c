-- What a sales document takes of the prior documents it legalises: the
-- document p_cab of the year p_anio of the company p_empresa, typed p_tipo
-- p_numero of the day p_fecha, takes each line of p_lineas (one JSON array
-- of {"ano": its year, p_anio or the one before, "cab": its header, "det":
-- its det_id, "lot": its lot row or 0, "cantidad": what is taken}): the
-- quantity, by its size whatever the line's sign (the books keep what was
-- taken of a line, and of its lot row, unsigned: an issue line is pending by
-- det_cantidad + det_cantidad_leg, an entry line by det_cantidad -
-- det_cantidad_leg), is added to det_cantidad_leg of the line and to lot_leg
-- of its lot row (the returned notes' dialog offers a lot row for what is
-- left of it), the line names the document in det_com_leg, det_num_leg and
-- det_fec_leg, and movinv_leg records it so that sp_kernel_deslegalizar can
-- give it back when the document is voided. Then the headers of
-- p_cabezas ([{"ano", "cab"}]) are closed as p_cierre says: 'grupo', each
-- still open one with no line left pending takes the state p_estado (a
-- delivery note, "Remisión", also its type and number); 'factura', each
-- takes the state Factura and the document's number; '' none.
-- A line or lot that is not of a document of the company still active, or
-- that would be legalised beyond its quantity, changes nothing and refuses
-- the whole with "El documento a legalizar ya fue facturado"; each with its
-- own message, so does a document p_cab that is not the stored sales document of type p_tipo and
-- number p_numero, a prior header whose type is no quotation, order,
-- delivery note or invoice, and a state other than Factura or Remisión. For a user
-- with the sales module in that company (fn_kernel_derecho), inside the
-- caller's transaction, which it neither starts nor commits; the document
-- itself was saved by the inventory kernel, which checked its month, and
-- these marks move no stock or amount.
CREATE OR REPLACE PROCEDURE sp_kernel_legalizar(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                IN p_cab INT UNSIGNED, IN p_tipo VARCHAR(5),
                                                IN p_numero VARCHAR(18), IN p_fecha DATE,
                                                IN p_estado VARCHAR(20), IN p_lineas JSON,
                                                IN p_cabezas JSON, IN p_cierre VARCHAR(10))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_lineas JSON DEFAULT IFNULL(p_lineas, '[]');
  DECLARE v_cabezas JSON DEFAULT IFNULL(p_cabezas, '[]');
  DECLARE v_ano INT;
  DECLARE v_vuelta INT DEFAULT 0;
  DECLARE v_ids LONGTEXT;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_legalizar THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_legalizar;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_legalizar = FALSE;
    SET @k_kernel_legalizar = TRUE;
    SAVEPOINT k_kernel_legalizar;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para legalizar documentos de venta en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1901 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  IF IFNULL(p_cierre, '') NOT IN ('', 'grupo', 'factura') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Cierre no válido';
  END IF;
  IF EXISTS (SELECT 1 FROM JSON_TABLE(v_lineas, '$[*]' COLUMNS (ano INT PATH '$.ano')) j
              WHERE j.ano IS NULL OR j.ano NOT IN (p_anio, p_anio - 1))
     OR EXISTS (SELECT 1 FROM JSON_TABLE(v_cabezas, '$[*]' COLUMNS (ano INT PATH '$.ano')) j
                 WHERE j.ano IS NULL OR j.ano NOT IN (p_anio, p_anio - 1)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET @kg_filas = 0;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @kg_filas FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_id = ?')
    USING p_empresa, p_cab;
  IF @kg_filas <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento que legaliza no existe';
  END IF;
  -- The marks name the stored document, not what the call says of it, and
  -- only a sales document legalises: the state a header closes with is one
  -- a legalisation gives, never a void.
  IF IFNULL(p_estado, '') NOT IN ('Factura', 'Remisión') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Estado no válido';
  END IF;
  SET @kg_tipo = NULL, @kg_numero = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT cab_tip, cab_num INTO @kg_tipo, @kg_numero FROM movinv_cab_',
                           p_anio, ' WHERE empresa = ? AND cab_id = ?')
    USING p_empresa, p_cab;
  SELECT COUNT(*) INTO @kg_filas FROM mae_comprobantes
   WHERE empresa = p_empresa AND com_cod = @kg_tipo
     AND (com_cot <> 0 OR com_pedc <> 0 OR com_rem <> 0 OR com_fac <> 0 OR com_not <> 0);
  IF @kg_filas = 0 OR @kg_tipo <> IFNULL(p_tipo, '') OR @kg_numero <> IFNULL(p_numero, '') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento que legaliza no existe';
  END IF;

  -- Only a prior sales document's lines and headers are marked (a
  -- quotation's, an order's, a delivery note's or an invoice's, as the
  -- legalisation dialog offers them): the sales right marks no other
  -- document's lines or state. Both years are checked before anything is
  -- written. A plain read: a locking one would let a session holding the
  -- type's row hold this.
  WHILE v_vuelta < 2 DO
    SET v_ano = p_anio - v_vuelta;
    SET v_vuelta = v_vuelta + 1;
    IF EXISTS (SELECT 1 FROM JSON_TABLE(v_lineas, '$[*]' COLUMNS (ano INT PATH '$.ano')) j
                WHERE j.ano = v_ano)
       OR EXISTS (SELECT 1 FROM JSON_TABLE(v_cabezas, '$[*]' COLUMNS (ano INT PATH '$.ano')) j
                   WHERE j.ano = v_ano) THEN
      EXECUTE IMMEDIATE CONCAT(
        'SELECT COUNT(*) INTO @kg_filas FROM (SELECT DISTINCT cab FROM (',
        ' SELECT cab FROM JSON_TABLE(?, ''$[*]'' COLUMNS (ano INT PATH ''$.ano'',',
        ' cab INT UNSIGNED PATH ''$.cab'')) a WHERE a.ano = ?',
        ' UNION ALL SELECT cab FROM JSON_TABLE(?, ''$[*]'' COLUMNS (ano INT PATH ''$.ano'',',
        ' cab INT UNSIGNED PATH ''$.cab'')) b WHERE b.ano = ?) u) j',
        ' JOIN movinv_cab_', v_ano, ' c ON c.cab_id = j.cab AND c.empresa = ?',
        ' LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip',
        ' AND (m.com_cot <> 0 OR m.com_pedc <> 0 OR m.com_rem <> 0 OR m.com_fac <> 0)',
        ' WHERE m.com_cod IS NULL')
        USING v_lineas, v_ano, v_cabezas, v_ano, p_empresa;
      IF @kg_filas <> 0 THEN
        SIGNAL SQLSTATE '45000'
          SET MESSAGE_TEXT = 'El documento a legalizar no es una cotización, un pedido, una remisión ni una factura';
      END IF;
    END IF;
  END WHILE;
  SET v_vuelta = 0;

  vueltas: WHILE v_vuelta < 2 DO
    SET v_ano = p_anio - v_vuelta;
    SET v_vuelta = v_vuelta + 1;
    SET @kg_esperadas = (SELECT COUNT(DISTINCT det) FROM JSON_TABLE(v_lineas, '$[*]' COLUMNS
                           (ano INT PATH '$.ano', det INT UNSIGNED PATH '$.det')) j
                          WHERE j.ano = v_ano);
    IF @kg_esperadas > 0 THEN
      -- Each line of a company's document not voided, what it takes within
      -- what is left of it.
      EXECUTE IMMEDIATE CONCAT(
        'SELECT COUNT(*) INTO @kg_filas FROM (SELECT cab, det, SUM(ABS(cantidad)) AS cantidad',
        ' FROM JSON_TABLE(?, ''$[*]'' COLUMNS (ano INT PATH ''$.ano'',',
        ' cab INT UNSIGNED PATH ''$.cab'', det INT UNSIGNED PATH ''$.det'',',
        ' cantidad DECIMAL(18, 4) PATH ''$.cantidad'')) x WHERE x.ano = ? GROUP BY cab, det) j',
        ' JOIN movinv_det_', v_ano, ' d ON d.det_id = j.det AND d.cab_id = j.cab',
        ' JOIN movinv_cab_', v_ano, ' c ON c.cab_id = d.cab_id AND c.empresa = ?',
        ' AND c.cab_estado <> ''Anulado''',
        ' WHERE d.det_cantidad_leg + j.cantidad <= ABS(d.det_cantidad)')
        USING v_lineas, v_ano, p_empresa;
      IF @kg_filas <> @kg_esperadas THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento a legalizar ya fue facturado';
      END IF;
      SET @kg_esperadas = (SELECT COUNT(DISTINCT det, lot) FROM JSON_TABLE(v_lineas, '$[*]'
                             COLUMNS (ano INT PATH '$.ano', det INT UNSIGNED PATH '$.det',
                                      lot INT UNSIGNED PATH '$.lot')) j
                            WHERE j.ano = v_ano AND IFNULL(j.lot, 0) <> 0);
      IF @kg_esperadas > 0 THEN
        EXECUTE IMMEDIATE CONCAT(
          'SELECT COUNT(*) INTO @kg_filas FROM (SELECT det, lot, SUM(ABS(cantidad)) AS cantidad',
          ' FROM JSON_TABLE(?, ''$[*]'' COLUMNS (ano INT PATH ''$.ano'',',
          ' det INT UNSIGNED PATH ''$.det'', lot INT UNSIGNED PATH ''$.lot'',',
          ' cantidad DECIMAL(18, 4) PATH ''$.cantidad'')) x',
          ' WHERE x.ano = ? AND IFNULL(x.lot, 0) <> 0 GROUP BY det, lot) j',
          ' JOIN movinv_lot_', v_ano, ' l ON l.lot_id = j.lot AND l.det_id = j.det',
          ' WHERE l.lot_leg + j.cantidad <= ABS(l.lot_cantidad)')
          USING v_lineas, v_ano;
        IF @kg_filas <> @kg_esperadas THEN
          SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento a legalizar ya fue facturado';
        END IF;
        SET v_ids = fn_kernel_ids(v_lineas, 'lot', v_ano);
        EXECUTE IMMEDIATE CONCAT(
          'UPDATE movinv_lot_', v_ano, ' l JOIN (SELECT det, lot, SUM(ABS(cantidad)) AS cantidad',
          ' FROM JSON_TABLE(?, ''$[*]'' COLUMNS (ano INT PATH ''$.ano'',',
          ' det INT UNSIGNED PATH ''$.det'', lot INT UNSIGNED PATH ''$.lot'',',
          ' cantidad DECIMAL(18, 4) PATH ''$.cantidad'')) x',
          ' WHERE x.ano = ? AND IFNULL(x.lot, 0) <> 0 GROUP BY det, lot) j',
          ' ON l.lot_id = j.lot AND l.det_id = j.det SET l.lot_leg = l.lot_leg + j.cantidad',
          ' WHERE l.lot_id IN (', v_ids, ')')
          USING v_lineas, v_ano;
      END IF;
      SET v_ids = fn_kernel_ids(v_lineas, 'det', v_ano);
      EXECUTE IMMEDIATE CONCAT(
        'UPDATE movinv_det_', v_ano, ' d JOIN (SELECT cab, det, SUM(ABS(cantidad)) AS cantidad',
        ' FROM JSON_TABLE(?, ''$[*]'' COLUMNS (ano INT PATH ''$.ano'',',
        ' cab INT UNSIGNED PATH ''$.cab'', det INT UNSIGNED PATH ''$.det'',',
        ' cantidad DECIMAL(18, 4) PATH ''$.cantidad'')) x WHERE x.ano = ? GROUP BY cab, det) j',
        ' ON d.det_id = j.det AND d.cab_id = j.cab',
        ' SET d.det_cantidad_leg = d.det_cantidad_leg + j.cantidad, d.det_com_leg = ?,',
        ' d.det_num_leg = ?, d.det_fec_leg = ?',
        ' WHERE d.det_id IN (', v_ids, ')')
        USING v_lineas, v_ano, p_tipo, p_numero, p_fecha;
    END IF;

    SET @kg_cabezas = (SELECT COUNT(*) FROM JSON_TABLE(v_cabezas, '$[*]' COLUMNS
                         (ano INT PATH '$.ano')) j WHERE j.ano = v_ano);
    IF @kg_cabezas = 0 THEN
      ITERATE vueltas;
    ELSEIF p_cierre = 'grupo' THEN
      -- The headers with no line left pending, by a plain read first: a
      -- read of their lines feeding the UPDATE would share-lock every line,
      -- and a session holding one (sessions read them) would hold the save.
      SET @kg_cerrar = NULL;
      EXECUTE IMMEDIATE CONCAT(
        'SELECT JSON_ARRAYAGG(JSON_OBJECT(''cab'', j.cab)) INTO @kg_cerrar FROM (SELECT DISTINCT cab',
        ' FROM JSON_TABLE(?, ''$[*]'' COLUMNS (ano INT PATH ''$.ano'',',
        ' cab INT UNSIGNED PATH ''$.cab'')) x WHERE x.ano = ?) j',
        ' WHERE NOT EXISTS (SELECT 1 FROM movinv_det_', v_ano, ' d WHERE d.cab_id = j.cab',
        ' AND d.det_cantidad_leg < ABS(d.det_cantidad))')
        USING v_cabezas, v_ano;
      SET v_ids = fn_kernel_ids(@kg_cerrar, 'cab', NULL);
      EXECUTE IMMEDIATE CONCAT(
        'UPDATE movinv_cab_', v_ano, ' h',
        ' SET h.cab_estado = ?, h.cab_leg_tip = IF(? = ''Factura'', h.cab_leg_tip, ?),',
        ' h.cab_leg_num = IF(? = ''Factura'', h.cab_leg_num, ?)',
        ' WHERE h.empresa = ? AND h.cab_estado = ''Activo'' AND h.cab_id IN (',
        v_ids, ')')
        USING p_estado, p_estado, p_tipo, p_estado, p_numero, p_empresa;
    ELSEIF p_cierre = 'factura' THEN
      SET v_ids = fn_kernel_ids(v_cabezas, 'cab', v_ano);
      EXECUTE IMMEDIATE CONCAT(
        'UPDATE movinv_cab_', v_ano, ' h JOIN (SELECT DISTINCT cab FROM JSON_TABLE(?, ''$[*]''',
        ' COLUMNS (ano INT PATH ''$.ano'', cab INT UNSIGNED PATH ''$.cab'')) x',
        ' WHERE x.ano = ?) j ON j.cab = h.cab_id',
        ' SET h.cab_num_fac = CONCAT(RPAD(?, 5, '' ''), '' '', ?), h.cab_estado = ''Factura''',
        ' WHERE h.empresa = ? AND h.cab_id IN (', v_ids, ')')
        USING v_cabezas, v_ano, p_tipo, p_numero, p_empresa;
    END IF;
  END WHILE vueltas;

  INSERT INTO movinv_leg (empresa, cab_ano, cab_id, leg_ano, leg_cab_id, leg_det_id, leg_lot_id,
                          leg_cantidad)
    SELECT p_empresa, p_anio, p_cab, j.ano, j.cab, j.det, IFNULL(j.lot, 0), ABS(j.cantidad)
      FROM JSON_TABLE(v_lineas, '$[*]' COLUMNS (orden FOR ORDINALITY, ano INT PATH '$.ano',
                      cab INT UNSIGNED PATH '$.cab', det INT UNSIGNED PATH '$.det',
                      lot INT UNSIGNED PATH '$.lot',
                      cantidad DECIMAL(18, 4) PATH '$.cantidad')) j
     ORDER BY j.orden;
END;

-- The distinct ids a kernel operation's JSON rows name under the key p_clave
-- ('cab', 'det', 'lot' or 'id'), of the year p_ano (every row when NULL), as the
-- list of an IN of plain numbers ('0', no row, when none): a write that names
-- its rows by such a list reaches them by their key and locks no other
-- (joined to the JSON rows, the server scans and locks every row of the
-- year's table, so a session holding any one would hold the write). Run by
-- the operations with their rights; sessions do not run it.
CREATE OR REPLACE FUNCTION fn_kernel_ids(p_json LONGTEXT, p_clave VARCHAR(5), p_ano INT)
  RETURNS LONGTEXT
  CONTAINS SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ids LONGTEXT;
  SELECT GROUP_CONCAT(DISTINCT CASE p_clave WHEN 'cab' THEN j.cab WHEN 'det' THEN j.det
                                            WHEN 'id' THEN j.id ELSE j.lot END)
    INTO v_ids
    FROM JSON_TABLE(IFNULL(p_json, '[]'), '$[*]' COLUMNS (ano INT PATH '$.ano',
                                                           cab INT UNSIGNED PATH '$.cab',
                                                           det INT UNSIGNED PATH '$.det',
                                                           lot INT UNSIGNED PATH '$.lot',
                                                           id INT UNSIGNED PATH '$.id')) j
   WHERE p_ano IS NULL OR j.ano = p_ano;
  RETURN IFNULL(v_ids, '0');
END;
