-- The registry of invoiced documents (movinv_rel_facturas) of the company
-- p_empresa cleared of the stored invoice or return p_id of the year p_anio,
-- as its void or delete gives it back: every row under its type and number.
-- The type and number are read from its header, locked, with the caller's
-- right to the company and the period of its date checked
-- (sp_kernel_documento_guardado) and the sales module's right
-- (fn_kernel_derecho, "5"). Inside the caller's transaction, which it neither
-- starts nor ends; a header that is not there changes nothing.
CREATE OR REPLACE PROCEDURE sp_kernel_quitar_registro(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                      IN p_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_quitar_registro THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_quitar_registro;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_quitar_registro = FALSE;
    SET @k_kernel_quitar_registro = TRUE;
    SAVEPOINT k_kernel_quitar_registro;
  END;
  IF NOT (@@in_transaction = 1 OR @@autocommit = 0) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El documento se anula dentro de una transacción';
  END IF;
  CALL sp_kernel_documento_guardado(p_empresa, p_anio, p_id);
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para anular documentos de venta en la empresa';
  END IF;
  IF @k_tipo IS NOT NULL THEN
    SET @k_numero = NULL;
    EXECUTE IMMEDIATE CONCAT('SELECT cab_num INTO @k_numero FROM movinv_cab_', p_anio,
                             ' WHERE empresa = ? AND cab_id = ?')
      USING p_empresa, p_id;
    DELETE FROM movinv_rel_facturas
     WHERE empresa = p_empresa AND tfac = TRIM(@k_tipo) AND nfac = TRIM(@k_numero);
  END IF;
END;
