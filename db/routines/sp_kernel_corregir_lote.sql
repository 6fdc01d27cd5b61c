-- The stock card's correction of a lot row (movinv_lot_YYYY) of the year
-- p_anio: the row p_id changed to p_lote, p_fecprod, p_fecven, p_cantidad,
-- or deleted (p_borrar); with p_id 0, a new row of the line p_det of the
-- document p_cab. Only rows of documents of the company p_empresa: a row or
-- line of another company, or gone, changes nothing. For a user with the
-- stock card's option in that company (fn_kernel_derecho, "C3"), inside the
-- caller's transaction, which it neither starts nor commits. Answers one row:
-- filas, the rows written.
CREATE OR REPLACE PROCEDURE sp_kernel_corregir_lote(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                    IN p_id INT UNSIGNED, IN p_cab INT UNSIGNED,
                                                    IN p_det INT UNSIGNED, IN p_borrar BOOLEAN,
                                                    IN p_lote VARCHAR(30), IN p_fecprod DATE,
                                                    IN p_fecven DATE,
                                                    IN p_cantidad DECIMAL(18, 4))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_corregir_lote THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_corregir_lote;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_corregir_lote = FALSE;
    SET @k_kernel_corregir_lote = TRUE;
    SAVEPOINT k_kernel_corregir_lote;
  END;
  IF NOT fn_kernel_derecho(p_empresa, 'C3') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para corregir lotes en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  IF IFNULL(p_id, 0) = 0 THEN
    IF p_borrar THEN
      SELECT 0 AS filas;
    ELSE
      EXECUTE IMMEDIATE CONCAT('INSERT INTO movinv_lot_', p_anio,
                               ' (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, lot_cantidad)',
                               ' SELECT d.cab_id, d.det_id, RTRIM(?), ?, ?, ? FROM movinv_det_', p_anio,
                               ' d JOIN movinv_cab_', p_anio, ' c ON c.cab_id = d.cab_id',
                               ' WHERE c.empresa = ? AND d.cab_id = ? AND d.det_id = ?')
        USING p_lote, p_fecprod, p_fecven, p_cantidad, p_empresa, p_cab, p_det;
      SELECT ROW_COUNT() AS filas;
    END IF;
  ELSEIF p_borrar THEN
    EXECUTE IMMEDIATE CONCAT('DELETE l FROM movinv_lot_', p_anio, ' l JOIN movinv_cab_', p_anio,
                             ' c ON c.cab_id = l.cab_id WHERE c.empresa = ? AND l.lot_id = ?')
      USING p_empresa, p_id;
    SELECT ROW_COUNT() AS filas;
  ELSE
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_lot_', p_anio, ' l JOIN movinv_cab_', p_anio,
                             ' c ON c.cab_id = l.cab_id SET l.lot_lote = RTRIM(?),',
                             ' l.lot_fecprod = ?, l.lot_fecven = ?, l.lot_cantidad = ?',
                             ' WHERE c.empresa = ? AND l.lot_id = ?')
      USING p_lote, p_fecprod, p_fecven, p_cantidad, p_empresa, p_id;
    SELECT ROW_COUNT() AS filas;
  END IF;
END;
