-- The stock monitor's mark on a line of the year p_anio, p_det, of a document
-- of the company p_empresa: delivered (det_recost) on an invoice's line, or
-- received back (det_mon_devol, p_recibido) on a return's. For a user with
-- the stock module in that company (fn_kernel_derecho, "4"), inside the
-- caller's transaction, which it neither starts nor commits; the mark moves
-- no stock or amount, so the month's lock does not apply. Only on a line of
-- the documents the monitor lists: an active invoice (com_fac) for the
-- delivery, an active credit note (com_fac_tiponot 'C') or a voided invoice
-- for the return; on a stock document det_recost is the re-costing's mark.
-- Answers one row: filas, the lines marked (0: the line is not the
-- company's any more).
CREATE OR REPLACE PROCEDURE sp_kernel_marcar_entrega(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                     IN p_det INT UNSIGNED,
                                                     IN p_recibido BOOLEAN)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_clase INT DEFAULT 0;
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
  SET @kk_tipo = NULL, @kk_estado = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT c.cab_tip, c.cab_estado INTO @kk_tipo, @kk_estado',
                           ' FROM movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio,
                           ' c ON c.cab_id = d.cab_id WHERE c.empresa = ? AND d.det_id = ?')
    USING p_empresa, p_det;
  IF @kk_tipo IS NULL THEN
    SELECT 0 AS filas;
  ELSE
    -- A plain read of the type (SELECT ... INTO): a session holding its row
    -- holds no mark.
    SELECT COUNT(*) INTO v_clase FROM mae_comprobantes
     WHERE empresa = p_empresa AND com_cod = @kk_tipo
       AND IF(p_recibido,
              (com_fac_tiponot = 'C' AND @kk_estado = 'Activo')
                OR (com_fac = 1 AND @kk_estado = 'Anulado'),
              com_fac = 1 AND @kk_estado = 'Activo');
    IF v_clase = 0 THEN
      IF p_recibido THEN
        SIGNAL SQLSTATE '45000'
          SET MESSAGE_TEXT = 'La línea no es de una nota crédito activa ni de una factura anulada';
      END IF;
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La línea no es de una factura activa';
    END IF;
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio,
                             ' c ON c.cab_id = d.cab_id SET ',
                             IF(p_recibido, 'd.det_mon_devol', 'd.det_recost'), ' = 1',
                             ' WHERE c.empresa = ? AND d.det_id = ?')
      USING p_empresa, p_det;
    SELECT ROW_COUNT() AS filas;
  END IF;
END;
