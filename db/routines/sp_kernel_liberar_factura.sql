-- An invoice number released from the registry of invoiced documents
-- (movinv_rel_facturas) of the company p_empresa, so the type p_tipo can
-- number p_numero again: the invoice's own rows only; a credit or debit note
-- registers, under its own document, a second row with the invoice's type
-- and number (the invoice it corrects), written after the note's own row,
-- and that link stays. For a user with the sales module in that company
-- (fn_kernel_derecho, "5"), inside the caller's transaction, which it
-- neither starts nor commits. Answers one row: filas, the rows released.
CREATE OR REPLACE PROCEDURE sp_kernel_liberar_factura(IN p_empresa INT UNSIGNED,
                                                      IN p_tipo VARCHAR(5),
                                                      IN p_numero VARCHAR(18))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_liberar_factura THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_liberar_factura;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_liberar_factura = FALSE;
    SET @k_kernel_liberar_factura = TRUE;
    SAVEPOINT k_kernel_liberar_factura;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para liberar facturas en la empresa';
  END IF;
  DELETE FROM movinv_rel_facturas
   WHERE empresa = p_empresa AND tfac = p_tipo AND nfac = p_numero
     AND NOT EXISTS (SELECT 1 FROM movinv_rel_facturas o
                      WHERE o.empresa = movinv_rel_facturas.empresa
                        AND o.cab_ano = movinv_rel_facturas.cab_ano
                        AND o.cab_id = movinv_rel_facturas.cab_id AND o.cab_id <> 0
                        AND o.id < movinv_rel_facturas.id
                        AND (o.tfac <> movinv_rel_facturas.tfac
                             OR o.nfac <> movinv_rel_facturas.nfac));
  SELECT ROW_COUNT() AS filas;
END;
