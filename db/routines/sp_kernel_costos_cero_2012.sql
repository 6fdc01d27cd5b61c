-- The protected tool's clearing of the 2012 inventory costs: the unit cost
-- and total of every line of 2012, whatever its company, set to 0. For a user
-- with the tools' right (fn_kernel_derecho, "Y") in the session's company
-- p_empresa and in every company whose 2012 documents have lines: the
-- clearing is whole, so a user without the right somewhere clears nothing.
-- Inside the caller's transaction, which it neither starts nor commits; the
-- tool's password is checked by the caller (SP_CLAVE_PROCESO), each line's
-- change audited by the table's trigger. Answers one row: filas, the lines
-- changed.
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
  IF EXISTS (SELECT 1 FROM movinv_cab_2012 c
              WHERE EXISTS (SELECT 1 FROM movinv_det_2012 d WHERE d.cab_id = c.cab_id)
                AND NOT fn_kernel_derecho(c.empresa, 'Y')) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para corregir comprobantes en todas las empresas';
  END IF;
  UPDATE movinv_det_2012 SET det_cosuni = 0, det_total = 0;
  SELECT ROW_COUNT() AS filas;
END;
