-- What a return of delivered goods takes of its delivery note, the header
-- p_nota of the year p_anio of the company p_empresa: each line and lot of
-- p_lineas (one JSON array of {"det": det_id, "lot": lot_id or 0,
-- "cantidad": the quantity returned}) adds it, by its size, to what is
-- legalised of the line (det_cantidad_leg, kept unsigned) and of its lot row
-- (lot_leg, added: a lot row a move to another note took from keeps that
-- too), names the receipt in det_com_leg, det_num_leg and det_fec_leg, and the
-- note is marked returned (Retorno) with the receipt as its legalisation; a
-- return without lines only closes the note. A line or lot that is not the
-- note's, or a header that is no delivery note (com_rem), changes nothing
-- and refuses the whole. For a user with the sales
-- module in that company (fn_kernel_derecho), inside the caller's
-- transaction, which it neither starts nor commits. The receipt itself is
-- saved by the inventory kernel, which checks its month; these marks move no
-- stock or amount.
CREATE OR REPLACE PROCEDURE sp_kernel_marcar_retorno(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                     IN p_nota INT UNSIGNED,
                                                     IN p_tipo VARCHAR(5),
                                                     IN p_numero VARCHAR(18), IN p_fecha DATE,
                                                     IN p_lineas JSON)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_lineas INT DEFAULT JSON_LENGTH(IFNULL(p_lineas, '[]'));
  DECLARE v_dets, v_lots LONGTEXT;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_marcar_retorno THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_marcar_retorno;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_marcar_retorno = FALSE;
    SET @k_kernel_marcar_retorno = TRUE;
    SAVEPOINT k_kernel_marcar_retorno;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para retornar remisiones en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET @kr_filas = 0, @kr_tipo = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*), MAX(cab_tip) INTO @kr_filas, @kr_tipo FROM movinv_cab_',
                           p_anio, ' WHERE empresa = ? AND cab_id = ?')
    USING p_empresa, p_nota;
  IF @kr_filas <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La remisión ya no existe';
  END IF;
  -- Only a delivery note's lines take a return: the sales right marks no
  -- other document's lines legalised. A plain read (SELECT ... INTO): a
  -- locking one would let a session holding the type's row hold this.
  SELECT COUNT(*) INTO @kr_filas FROM mae_comprobantes
   WHERE empresa = p_empresa AND com_cod = @kr_tipo AND com_rem = 1;
  IF @kr_filas = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no es una remisión';
  END IF;
  IF v_lineas > 0 THEN
    -- The lines and lot rows by their keys: joined to the JSON rows alone
    -- the server scans and locks every one of the year, and a session
    -- holding any would hold the return.
    SET v_dets = fn_kernel_ids(p_lineas, 'det', NULL), v_lots = fn_kernel_ids(p_lineas, 'lot', NULL);
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_det_', p_anio, ' d JOIN (SELECT det, SUM(ABS(cantidad)) AS cantidad',
      ' FROM JSON_TABLE(?, ''$[*]'' COLUMNS (det INT UNSIGNED PATH ''$.det'',',
      ' cantidad DECIMAL(18, 4) PATH ''$.cantidad'')) j GROUP BY det) j ON j.det = d.det_id',
      ' SET d.det_com_leg = ?, d.det_num_leg = ?, d.det_fec_leg = ?,',
      ' d.det_cantidad_leg = d.det_cantidad_leg + j.cantidad WHERE d.cab_id = ?',
      ' AND d.det_id IN (', v_dets, ')')
      USING p_lineas, p_tipo, p_numero, p_fecha, p_nota;
    EXECUTE IMMEDIATE CONCAT(
      'SELECT COUNT(DISTINCT j.det) INTO @kr_filas FROM JSON_TABLE(?, ''$[*]'' COLUMNS',
      ' (det INT UNSIGNED PATH ''$.det'')) j JOIN movinv_det_', p_anio,
      ' d ON d.det_id = j.det AND d.cab_id = ?')
      USING p_lineas, p_nota;
    SET @kr_esperadas = (SELECT COUNT(DISTINCT det) FROM JSON_TABLE(p_lineas, '$[*]' COLUMNS
                           (det INT UNSIGNED PATH '$.det')) j);
    IF @kr_filas <> @kr_esperadas THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La remisión ya no tiene pendiente esa cantidad';
    END IF;
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_lot_', p_anio, ' l JOIN JSON_TABLE(?, ''$[*]'' COLUMNS',
      ' (det INT UNSIGNED PATH ''$.det'', lot INT UNSIGNED PATH ''$.lot'',',
      ' cantidad DECIMAL(18, 4) PATH ''$.cantidad'')) j ON j.lot = l.lot_id AND j.det = l.det_id',
      ' JOIN movinv_det_', p_anio, ' d ON d.det_id = l.det_id AND d.cab_id = ?',
      ' SET l.lot_leg = l.lot_leg + ABS(j.cantidad) WHERE j.lot <> 0 AND l.lot_id IN (', v_lots, ')')
      USING p_lineas, p_nota;
    IF ROW_COUNT() <> (SELECT COUNT(*) FROM JSON_TABLE(p_lineas, '$[*]' COLUMNS
                         (lot INT UNSIGNED PATH '$.lot')) j WHERE j.lot <> 0) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La remisión ya no tiene pendiente esa cantidad';
    END IF;
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio,
                           ' SET cab_leg_tip = ?, cab_leg_num = ?, cab_estado = ''Retorno''',
                           ' WHERE empresa = ? AND cab_id = ?')
    USING p_tipo, p_numero, p_empresa, p_nota;
END;
