-- A production order's number on its lines' production rows: the rows of
-- movinv_odp_YYYY of the order p_cab of the year p_anio of the company
-- p_empresa take its number p_numero, which the inventory kernel gave it in
-- the same transaction. For a user with the production module in that
-- company (fn_kernel_derecho, "6"), inside the caller's transaction, which
-- it neither starts nor commits; the number moves no stock or amount.
-- Refused for a header of no production-order type (com_inv_odp) and for a
-- number other than the one the order is stored with. Answers one row:
-- filas, the rows written.
CREATE OR REPLACE PROCEDURE sp_kernel_numero_orden(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                   IN p_cab INT UNSIGNED,
                                                   IN p_numero VARCHAR(18))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_clase INT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_numero_orden THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_numero_orden;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_numero_orden = FALSE;
    SET @k_kernel_numero_orden = TRUE;
    SAVEPOINT k_kernel_numero_orden;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '6') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para crear órdenes de producción en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET @ko_tipo = NULL, @ko_numero = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT cab_tip, cab_num INTO @ko_tipo, @ko_numero FROM movinv_cab_',
                           p_anio, ' WHERE cab_id = ? AND empresa = ?')
    USING p_cab, p_empresa;
  IF @ko_tipo IS NOT NULL THEN
    -- A plain read of the type (SELECT ... INTO): a session holding its row
    -- holds no order.
    SELECT COUNT(*) INTO v_clase FROM mae_comprobantes
     WHERE empresa = p_empresa AND com_cod = @ko_tipo AND com_inv_odp = 1;
    IF v_clase = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no es una orden de producción';
    END IF;
    IF p_numero IS NULL OR TRIM(p_numero) <> TRIM(@ko_numero) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El número no es el de la orden de producción';
    END IF;
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_odp_', p_anio, ' o JOIN movinv_cab_', p_anio,
                           ' c ON c.cab_id = o.cab_id SET o.odp_ped = ?',
                           ' WHERE c.empresa = ? AND o.cab_id = ?')
    USING p_numero, p_empresa, p_cab;
  SELECT ROW_COUNT() AS filas;
END;
