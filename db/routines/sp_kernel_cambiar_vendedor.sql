-- The administrator's correction of the seller of a stored document, the
-- inventory headers of type p_tipo and number p_numero of the year p_anio of
-- the company p_empresa and the invoice registry's rows: they take
-- p_vendedor. For a user with the tools' right in that company
-- (fn_kernel_derecho, "Y"), inside the caller's transaction, which it neither
-- starts nor commits, whatever the header's state; refused, changing
-- nothing, for a header of a locked month (sp_kernel_cabezas) or one whose
-- electronic record the authority accepted (sp_kernel_sin_aceptar: the seller
-- is a party of the document, a third party's id). Answers one row: filas,
-- the rows changed.
CREATE OR REPLACE PROCEDURE sp_kernel_cambiar_vendedor(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                       IN p_tipo VARCHAR(5),
                                                       IN p_numero VARCHAR(18),
                                                       IN p_vendedor BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_filas BIGINT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_cambiar_vendedor THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_cambiar_vendedor;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_cambiar_vendedor = FALSE;
    SET @k_kernel_cambiar_vendedor = TRUE;
    SAVEPOINT k_kernel_cambiar_vendedor;
  END;
  IF NOT fn_kernel_derecho(p_empresa, 'Y') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para corregir comprobantes en la empresa';
  END IF;
  CALL sp_kernel_cabezas(p_empresa, p_anio, p_tipo, p_numero, 'inv');
  CALL sp_kernel_sin_aceptar(p_empresa, p_anio, p_tipo, p_numero);
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_ven = ?',
                           ' WHERE empresa = ? AND cab_tip = ? AND cab_num = ?')
    USING p_vendedor, p_empresa, p_tipo, p_numero;
  SET v_filas = v_filas + ROW_COUNT();
  UPDATE movinv_rel_facturas SET fac_vendedor = p_vendedor
   WHERE empresa = p_empresa AND tfac = p_tipo AND nfac = p_numero;
  SET v_filas = v_filas + ROW_COUNT();
  SELECT v_filas AS filas;
END;
