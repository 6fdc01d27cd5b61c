-- The customer's branch (cab_nit_suc) a sales document of the year p_anio,
-- the header p_id of the company p_empresa, is delivered to, as the sales
-- browser's grid picks it. For a user with the sales module in that company
-- (fn_kernel_derecho, "5"), on a header whose type is of a sales class
-- (refused for any other), inside the caller's transaction, which it
-- neither starts nor commits; it moves no stock or amount, so the month's
-- lock does not apply. A document whose electronic record the authority
-- accepted keeps the branch it was accepted with: the branch is its
-- customer's address there, and a note corrects it. Answers one row: existe, 1 when the document is
-- there (changed or already on that branch), 0 when it is gone.
CREATE OR REPLACE PROCEDURE sp_kernel_sucursal_cliente(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                       IN p_id INT UNSIGNED,
                                                       IN p_sucursal BIGINT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_sucursal_cliente THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_sucursal_cliente;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_sucursal_cliente = FALSE;
    SET @k_kernel_sucursal_cliente = TRUE;
    SAVEPOINT k_kernel_sucursal_cliente;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para cambiar documentos de venta en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET @kl_existe = 0, @kl_tipo = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*), MAX(cab_tip) INTO @kl_existe, @kl_tipo FROM movinv_cab_',
                           p_anio, ' WHERE empresa = ? AND cab_id = ? FOR UPDATE')
    USING p_empresa, p_id;
  -- Only a sales document's branch: the sales right reaches no stock
  -- document through this. A plain read (SELECT ... INTO): a locking one
  -- would let a session holding the type's row hold this.
  IF @kl_existe > 0 THEN
    SELECT COUNT(*) INTO @kl_venta FROM mae_comprobantes
     WHERE empresa = p_empresa AND com_cod = @kl_tipo
       AND (com_cot <> 0 OR com_pedc <> 0 OR com_rem <> 0 OR com_fac <> 0 OR com_not <> 0);
    IF @kl_venta = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no es de venta';
    END IF;
    IF fn_kernel_fe_aceptado(p_empresa, p_anio, p_id) THEN
      SIGNAL SQLSTATE '45100'
        SET MESSAGE_TEXT = 'El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede cambiar. Corríjalo con una nota crédito o débito.';
    END IF;
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_nit_suc = ?',
                           ' WHERE empresa = ? AND cab_id = ?')
    USING p_sucursal, p_empresa, p_id;
  SELECT @kl_existe > 0 AS existe;
END;
