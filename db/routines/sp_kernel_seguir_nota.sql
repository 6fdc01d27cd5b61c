-- The lines of the invoice p_cab_id (of the year p_anio, company p_empresa)
-- that invoiced the goods of a delivery note a consignment purchase bought:
-- they move no stock (det_de_remision), and follow the note of the product
-- p_producto from the consignment warehouse p_bodega_cg to the purchase's
-- warehouse p_bodega at its cost p_costo. For a user with the stock module in
-- that company (fn_kernel_derecho, "4"), inside the caller's transaction,
-- which it neither starts nor commits; refused, changing nothing, when the
-- header is not an active invoice (com_fac) of the company or is of a locked
-- month (its lines' warehouse and cost are that month's stock), p_bodega_cg no
-- consignment warehouse (mae_bodegas.consigna), p_bodega none of the
-- company's warehouses, or the cost negative.
-- Answers one row: filas, the lines changed.
CREATE OR REPLACE PROCEDURE sp_kernel_seguir_nota(IN p_empresa INT UNSIGNED,
                                                  IN p_anio INT,
                                                  IN p_cab_id BIGINT UNSIGNED,
                                                  IN p_producto VARCHAR(30),
                                                  IN p_bodega_cg INT,
                                                  IN p_bodega INT,
                                                  IN p_costo DECIMAL(18, 4))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_clase INT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_seguir_nota THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_seguir_nota;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_seguir_nota = FALSE;
    SET @k_kernel_seguir_nota = TRUE;
    SAVEPOINT k_kernel_seguir_nota;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '4') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para comprar en consignación en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  IF p_costo IS NULL OR p_costo < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El costo unitario no es válido';
  END IF;
  SET @kk_tipo = NULL, @kk_bloqueo = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT cab_tip, teskalfbloqueo(empresa, YEAR(cab_fec), MONTH(cab_fec))',
                           ' INTO @kk_tipo, @kk_bloqueo FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_id = ? AND cab_estado = ''Activo''')
    USING p_empresa, p_cab_id;
  -- Plain reads of the type and the warehouse (SELECT ... INTO): a session
  -- holding their rows holds no purchase.
  SELECT COUNT(*) INTO v_clase FROM mae_comprobantes
   WHERE empresa = p_empresa AND com_cod = @kk_tipo AND com_fac = 1;
  IF v_clase = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no es una factura activa';
  END IF;
  IF @kk_bloqueo = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes de la factura está bloqueado';
  END IF;
  SELECT COUNT(*) INTO v_clase FROM mae_bodegas
   WHERE empresa = p_empresa AND cod = p_bodega_cg AND consigna = 1;
  IF v_clase = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La bodega no es de consignación';
  END IF;
  -- The purchase's warehouse the lines take is one of the company's: any
  -- other is a warehouse no stock card or report can name.
  SELECT COUNT(*) INTO v_clase FROM mae_bodegas WHERE empresa = p_empresa AND cod = p_bodega;
  IF v_clase = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La bodega de la compra no existe en la empresa';
  END IF;
  EXECUTE IMMEDIATE CONCAT(
    'UPDATE movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio, ' c ON c.cab_id = d.cab_id',
    ' SET d.det_bod = ?, d.det_cosuni = ?, d.det_total_us = ?,',
    ' d.det_total = -TRUNCATE(ABS(d.det_cantidad) * ?, 2), d.modif_fecha = teskalf_hora_legal()',
    ' WHERE d.cab_id = ? AND c.empresa = ? AND d.det_de_remision = 1 AND d.det_cod = ?',
    ' AND d.det_bod = ?')
    USING p_bodega, p_costo, p_costo, p_costo, p_cab_id, p_empresa, p_producto, p_bodega_cg;
  SELECT ROW_COUNT() AS filas;
END;
