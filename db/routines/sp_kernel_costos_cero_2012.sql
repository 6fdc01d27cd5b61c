-- The protected tool's clearing of the 2012 inventory costs: the unit cost
-- and total of every line of 2012 whose header is the company p_empresa's
-- (the line table has no company of its own) set to 0. For a user with the
-- tools' right in that company (fn_kernel_derecho, "Y"), inside the caller's
-- transaction, which it neither starts nor commits; the tool's password and
-- its audit rows are checked and written by the caller (SP_CLAVE_PROCESO,
-- SP_AUDITA_PROCESO). Answers one row: filas, the lines changed.
CREATE OR REPLACE PROCEDURE sp_kernel_costos_cero_2012(IN p_empresa INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_costos_cero_2012 THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_costos_cero_2012;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_costos_cero_2012 = FALSE;
    SET @k_kernel_costos_cero_2012 = TRUE;
    SAVEPOINT k_kernel_costos_cero_2012;
  END;
  IF NOT fn_kernel_derecho(p_empresa, 'Y') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para corregir comprobantes en la empresa';
  END IF;
  UPDATE movinv_det_2012 d JOIN movinv_cab_2012 c ON c.cab_id = d.cab_id
     SET d.det_cosuni = 0, d.det_total = 0
   WHERE c.empresa = p_empresa;
  SELECT ROW_COUNT() AS filas;
END;
