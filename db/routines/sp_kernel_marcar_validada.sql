-- The validated flag (cab_bod2) of a sales invoice, the header p_id of the
-- year p_anio of the company p_empresa: set once, on an invoice that is not
-- voided (refused on a header of another class), for a user with the sales module in that company
-- (fn_kernel_derecho), inside the caller's transaction, which it neither
-- starts nor commits. Figures do not change, so the month's lock does not
-- apply. An invoice the authority accepted is validated as any other: the
-- flag is the company's own check of its invoices against their accounting
-- (the check form reads the day's invoices, issued and accepted at their
-- save), nothing the authority holds. Answers one row: estado 1 validated (now, or already by another
-- station), 0 not (the invoice is gone or voided), and mensaje.
CREATE OR REPLACE PROCEDURE sp_kernel_marcar_validada(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                      IN p_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_marcar_validada THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_marcar_validada;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_marcar_validada = FALSE;
    SET @k_kernel_marcar_validada = TRUE;
    SAVEPOINT k_kernel_marcar_validada;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para validar facturas en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  -- Only an invoice's flag: on another document cab_bod2 is its second
  -- warehouse. Plain reads (SELECT ... INTO): a locking one would let a
  -- session holding the type's row hold this.
  SET @kv_tipo = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT cab_tip INTO @kv_tipo FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_id = ?')
    USING p_empresa, p_id;
  IF @kv_tipo IS NOT NULL THEN
    SELECT COUNT(*) INTO @kv_factura FROM mae_comprobantes
     WHERE empresa = p_empresa AND com_cod = @kv_tipo AND com_fac = 1;
    IF @kv_factura = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no es una factura';
    END IF;
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_bod2 = 1',
                           ' WHERE empresa = ? AND cab_id = ? AND cab_bod2 = 0',
                           ' AND cab_estado <> ''Anulado''')
    USING p_empresa, p_id;
  IF ROW_COUNT() = 1 THEN
    SELECT 1 AS estado, 'La factura quedó validada' AS mensaje;
  ELSE
    SET @kv_estado = NULL, @kv_marca = NULL;
    EXECUTE IMMEDIATE CONCAT('SELECT cab_estado, cab_bod2 INTO @kv_estado, @kv_marca FROM ',
                             'movinv_cab_', p_anio, ' WHERE empresa = ? AND cab_id = ?')
      USING p_empresa, p_id;
    -- Validated meanwhile by another station: it stays validated, as if
    -- marked again.
    IF @kv_estado IS NOT NULL AND TRIM(TRAILING ' ' FROM @kv_estado) <> 'Anulado'
       AND @kv_marca <> 0 THEN
      SELECT 1 AS estado, 'La factura quedó validada' AS mensaje;
    ELSE
      SELECT 0 AS estado,
             CASE WHEN @kv_estado IS NULL THEN 'La factura ya no existe; no se validó'
                  ELSE 'La factura ha sido Anulada' END AS mensaje;
    END IF;
  END IF;
END;
