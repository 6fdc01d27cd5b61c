-- The re-costing's new costs of issues and transfer receipts of the year
-- p_anio of the company p_empresa: each line of p_lineas (one JSON array of
-- {"det": det_id, "cosuni": the unit cost, "total": the line's total}) takes
-- them. For a user with the stock module in that company (fn_kernel_derecho,
-- "4"), inside the caller's transaction, which it neither starts nor commits;
-- refused whole, changing nothing, when a line is not of an active header of
-- the company or its header's month is locked (the costs are the month's
-- figures), or a figure is no plain number or does not fit its column.
-- Answers one row: filas, the lines changed.
CREATE OR REPLACE PROCEDURE sp_kernel_recostear(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                IN p_lineas JSON)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_ids LONGTEXT;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_recostear THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_recostear;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_recostear = FALSE;
    SET @k_kernel_recostear = TRUE;
    SAVEPOINT k_kernel_recostear;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '4') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para recostear el inventario de la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  -- Every figure a plain number that fits its column, before anything is
  -- written: the lines' table would read a malformed one as zero.
  SET @kk_linea = NULL, @kk_campo = NULL;
  SELECT k.lugar, CASE WHEN NOT (IFNULL(k.det, '') REGEXP '^[0-9]{1,10}$') THEN 'Línea'
                       WHEN NOT (IFNULL(k.cosuni, '') REGEXP '^-?[0-9]{1,14}([.][0-9]+)?$')
                         THEN 'Costo unitario'
                       ELSE 'Total' END
    INTO @kk_linea, @kk_campo
    FROM JSON_TABLE(IFNULL(p_lineas, '[]'), '$[*]'
                    COLUMNS (lugar FOR ORDINALITY, det VARCHAR(100) PATH '$.det',
                             cosuni VARCHAR(100) PATH '$.cosuni',
                             total VARCHAR(100) PATH '$.total')) k
   WHERE NOT (IFNULL(k.det, '') REGEXP '^[0-9]{1,10}$')
      OR NOT (IFNULL(k.cosuni, '') REGEXP '^-?[0-9]{1,14}([.][0-9]+)?$')
      OR NOT (IFNULL(k.total, '') REGEXP '^-?[0-9]{1,16}([.][0-9]+)?$')
   ORDER BY k.lugar LIMIT 1;
  IF @kk_linea IS NOT NULL THEN
    SET @kk_campo = CONCAT('El valor de ', @kk_campo, ' de la línea ', @kk_linea,
                           ' no es un número válido');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @kk_campo;
  END IF;
  SET @kq_esperadas = (SELECT COUNT(DISTINCT det) FROM JSON_TABLE(IFNULL(p_lineas, '[]'), '$[*]'
                         COLUMNS (det INT UNSIGNED PATH '$.det')) j);
  SET @kq_validas = 0, @kq_bloqueadas = 0;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT COUNT(DISTINCT d.det_id), IFNULL(SUM(teskalfbloqueo(c.empresa, YEAR(c.cab_fec),',
    ' MONTH(c.cab_fec)) = 1), 0) INTO @kq_validas, @kq_bloqueadas',
    ' FROM (SELECT DISTINCT det FROM JSON_TABLE(?, ''$[*]'' COLUMNS',
    ' (det INT UNSIGNED PATH ''$.det'')) x) j JOIN movinv_det_', p_anio, ' d ON d.det_id = j.det',
    ' JOIN movinv_cab_', p_anio, ' c ON c.cab_id = d.cab_id AND c.empresa = ?',
    ' AND c.cab_estado = ''Activo''')
    USING IFNULL(p_lineas, '[]'), p_empresa;
  IF @kq_validas <> @kq_esperadas THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una línea del recosteo ya no existe';
  END IF;
  IF @kq_bloqueadas > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una línea del recosteo es de un mes bloqueado';
  END IF;
  -- The lines by their keys: joined to the JSON rows alone the server scans
  -- and locks every line of the year, and a session holding any would hold
  -- the run.
  SET v_ids = fn_kernel_ids(p_lineas, 'det', NULL);
  EXECUTE IMMEDIATE CONCAT(
    'UPDATE movinv_det_', p_anio, ' d JOIN JSON_TABLE(?, ''$[*]'' COLUMNS (',
    ' det INT UNSIGNED PATH ''$.det'', cosuni DECIMAL(18, 4) PATH ''$.cosuni'',',
    ' total DECIMAL(18, 2) PATH ''$.total'')) j ON j.det = d.det_id',
    ' SET d.det_cosuni = j.cosuni, d.det_total = j.total WHERE d.det_id IN (', v_ids, ')')
    USING IFNULL(p_lineas, '[]');
  SELECT ROW_COUNT() AS filas;
END;
