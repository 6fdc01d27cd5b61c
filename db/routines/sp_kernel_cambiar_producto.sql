-- The administrator's replacement of a product code in a year's inventory
-- documents: the company p_empresa's lines of the year p_anio with p_viejo
-- take p_nuevo (the product's own row is the masters', renamed by the
-- caller first: p_nuevo must be a product of the company and p_viejo no
-- longer, so no lines go to a code the masters lack nor onto another
-- product's). A document whose electronic record the authority accepted
-- has its lines renamed too: the product is the same, under its new code, and
-- none of the document's parties or amounts changes. For a user with the
-- tools' right in that company
-- (fn_kernel_derecho, "Y"), inside the caller's transaction, which it neither
-- starts nor commits. Answers one row: filas, the rows changed.
CREATE OR REPLACE PROCEDURE sp_kernel_cambiar_producto(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                       IN p_viejo VARCHAR(20),
                                                       IN p_nuevo VARCHAR(20))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_cambiar_producto THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_cambiar_producto;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_cambiar_producto = FALSE;
    SET @k_kernel_cambiar_producto = TRUE;
    SAVEPOINT k_kernel_cambiar_producto;
  END;
  IF NOT fn_kernel_derecho(p_empresa, 'Y') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para corregir comprobantes en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SELECT IFNULL(SUM(art_codigo = p_nuevo), 0), IFNULL(SUM(art_codigo = p_viejo), 0)
    INTO @kp_nuevo, @kp_viejo
    FROM mae_productos WHERE empresa = p_empresa AND art_codigo IN (p_nuevo, p_viejo);
  IF @kp_nuevo = 0 THEN
    SET @kp_texto = CONCAT('El producto ', IFNULL(p_nuevo, ''), ' no existe');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @kp_texto;
  END IF;
  IF @kp_viejo > 0 THEN
    SET @kp_texto = CONCAT('El producto ', p_viejo, ' sigue en los maestros');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @kp_texto;
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio,
                           ' c ON d.cab_id = c.cab_id SET d.det_cod = ?',
                           ' WHERE c.empresa = ? AND d.det_cod = ?')
    USING p_nuevo, p_empresa, p_viejo;
  SELECT ROW_COUNT() AS filas;
END;
