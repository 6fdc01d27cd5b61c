-- The quantities a new delivery note moves from saved notes' lines of the
-- year p_anio of the company p_empresa: each entry of p_lineas (one JSON
-- array of {"det": the saved line's det_id, "cod": its product, "cantidad":
-- the quantity moved, as captured}) brings that line towards zero by it,
-- and its cost total follows from its own unit cost. An entry that names no
-- line of that product on a note of the company changes nothing; a line that
-- would pass zero refuses the whole with the note's own message, and so does
-- a line of a document whose type is no delivery note (com_rem). For a
-- user with the sales module in that company (fn_kernel_derecho), inside
-- the caller's transaction, which it neither starts nor commits; the new
-- note, which takes the goods over, was saved by the inventory kernel in the
-- same month's check.
CREATE OR REPLACE PROCEDURE sp_kernel_trasladar_remision(IN p_empresa INT UNSIGNED,
                                                         IN p_anio INT, IN p_lineas JSON)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_n INT DEFAULT JSON_LENGTH(IFNULL(p_lineas, '[]'));
  DECLARE v_i INT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_trasladar_remision THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_trasladar_remision;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_trasladar_remision = FALSE;
    SET @k_kernel_trasladar_remision = TRUE;
    SAVEPOINT k_kernel_trasladar_remision;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para trasladar remisiones en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  -- Only a delivery note's lines are moved: the sales right changes no other
  -- document's quantities (an invoice's or an issue's lines are stock). A
  -- plain read: a locking one would let a session holding the type's row
  -- hold this.
  EXECUTE IMMEDIATE CONCAT(
    'SELECT COUNT(*) INTO @kt_otras FROM JSON_TABLE(?, ''$[*]'' COLUMNS',
    ' (det INT UNSIGNED PATH ''$.det'')) j JOIN movinv_det_', p_anio, ' d ON d.det_id = j.det',
    ' JOIN movinv_cab_', p_anio, ' c ON c.cab_id = d.cab_id AND c.empresa = ?',
    ' LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip',
    ' AND m.com_rem <> 0 WHERE m.com_cod IS NULL')
    USING IFNULL(p_lineas, '[]'), p_empresa;
  IF @kt_otras <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no es una remisión';
  END IF;
  -- One line at a time: two lines moved from one saved line add up, each
  -- checked on what the one before left.
  WHILE v_i < v_n DO
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_det_', p_anio, ' SET det_cantidad = det_cantidad + ?,',
      ' det_total = det_cosuni * det_cantidad',
      ' WHERE det_id = ? AND det_cod = ? AND det_cantidad + ? <= 0',
      ' AND cab_id IN (SELECT cab_id FROM movinv_cab_', p_anio, ' WHERE empresa = ?)')
      USING CAST(JSON_VALUE(p_lineas, CONCAT('$[', v_i, '].cantidad')) AS DECIMAL(18, 4)),
            CAST(JSON_VALUE(p_lineas, CONCAT('$[', v_i, '].det')) AS UNSIGNED),
            JSON_VALUE(p_lineas, CONCAT('$[', v_i, '].cod')),
            CAST(JSON_VALUE(p_lineas, CONCAT('$[', v_i, '].cantidad')) AS DECIMAL(18, 4)),
            p_empresa;
    IF ROW_COUNT() <> 1 THEN
      EXECUTE IMMEDIATE CONCAT(
        'SELECT COUNT(*) INTO @kt_linea FROM movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio,
        ' c ON c.cab_id = d.cab_id AND c.empresa = ? WHERE d.det_id = ? AND d.det_cod = ?')
        USING p_empresa, CAST(JSON_VALUE(p_lineas, CONCAT('$[', v_i, '].det')) AS UNSIGNED),
              JSON_VALUE(p_lineas, CONCAT('$[', v_i, '].cod'));
      IF @kt_linea <> 0 THEN
        SIGNAL SQLSTATE '45000'
          SET MESSAGE_TEXT = 'La remisión de origen ya no tiene la cantidad trasladada';
      END IF;
    END IF;
    SET v_i = v_i + 1;
  END WHILE;
END;
