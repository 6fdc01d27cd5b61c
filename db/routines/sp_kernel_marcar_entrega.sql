-- The stock monitor's mark on a line of the year p_anio, p_det, of a document
-- of the company p_empresa: delivered (det_recost) on an invoice's line, or
-- received back (det_mon_devol, p_recibido) on a return's. For a user with
-- the stock module in that company (fn_kernel_derecho, "4"), inside the
-- caller's transaction, which it neither starts nor commits; the mark moves
-- no stock or amount, so the month's lock does not apply. Answers one row:
-- filas, the lines marked (0: the line is not the company's any more).
CREATE OR REPLACE PROCEDURE sp_kernel_marcar_entrega(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                     IN p_det INT UNSIGNED,
                                                     IN p_recibido BOOLEAN)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_marcar_entrega THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_marcar_entrega;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_marcar_entrega = FALSE;
    SET @k_kernel_marcar_entrega = TRUE;
    SAVEPOINT k_kernel_marcar_entrega;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '4') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para marcar entregas en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio,
                           ' c ON c.cab_id = d.cab_id SET ',
                           IF(p_recibido, 'd.det_mon_devol', 'd.det_recost'), ' = 1',
                           ' WHERE c.empresa = ? AND d.det_id = ?')
    USING p_empresa, p_det;
  SELECT ROW_COUNT() AS filas;
END;
