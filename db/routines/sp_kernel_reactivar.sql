-- The administrator's reactivation of a voided document: the vouchers and
-- the inventory headers of type p_tipo and number p_numero of the year p_anio
-- of the company p_empresa are Activo again (the monthly totals follow their
-- triggers). For a user with the tools' right in that company
-- (fn_kernel_derecho, "Y"), inside the caller's transaction, which it neither
-- starts nor commits; refused, changing nothing, for a voucher or an
-- inventory header of a locked month (sp_kernel_cabezas): a header brings its
-- stock back into that month's balances. Answers one row: filas, the rows changed.
CREATE OR REPLACE PROCEDURE sp_kernel_reactivar(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                IN p_tipo VARCHAR(5), IN p_numero VARCHAR(18))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_filas BIGINT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_reactivar THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_reactivar;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_reactivar = FALSE;
    SET @k_kernel_reactivar = TRUE;
    SAVEPOINT k_kernel_reactivar;
  END;
  IF NOT fn_kernel_derecho(p_empresa, 'Y') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para corregir comprobantes en la empresa';
  END IF;
  CALL sp_kernel_cabezas(p_empresa, p_anio, p_tipo, p_numero, 'ctb');
  CALL sp_kernel_cabezas(p_empresa, p_anio, p_tipo, p_numero, 'inv');
  EXECUTE IMMEDIATE CONCAT('UPDATE movctb_cab_', p_anio, ' SET mov_estado = ''Activo''',
                           ' WHERE empresa = ? AND mov_tipo = ? AND mov_num = ?')
    USING p_empresa, p_tipo, p_numero;
  SET v_filas = v_filas + ROW_COUNT();
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_estado = ''Activo''',
                           ' WHERE empresa = ? AND cab_tip = ? AND cab_num = ?')
    USING p_empresa, p_tipo, p_numero;
  SET v_filas = v_filas + ROW_COUNT();
  SELECT v_filas AS filas;
END;
