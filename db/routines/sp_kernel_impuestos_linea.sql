-- Stores the taxes of one saved sales line: the work line p_tmp_id_det of the
-- capture p_tmp_id (company p_empresa) saved as the stored line p_det_id of
-- the header p_cab_id gets in movinv_imp_<p_anio> one row per tax the stored
-- line carries ("IVA" when it has a VAT code, exempt lines at 0 included;
-- "INC" when it has a consumption-tax rate), on its sale row's base with the
-- sign of its value, the value unrounded, with the tax's account
-- (sp_kernel_impuestos_leer: the stored line's figures, never the work
-- line's). Calling it again for the same line
-- replaces its rows. p_origen 'V' sales. The kernel's operation, inside the
-- caller's transaction, which it neither starts nor commits, with the checks
-- of sp_kernel_impuestos_cabeza.
CREATE OR REPLACE PROCEDURE sp_kernel_impuestos_linea(
    IN p_empresa INT UNSIGNED, IN p_anio SMALLINT UNSIGNED, IN p_tmp_id BIGINT UNSIGNED,
    IN p_tmp_id_det BIGINT UNSIGNED, IN p_cab_id INT UNSIGNED, IN p_det_id INT UNSIGNED,
    IN p_origen CHAR(1))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_impuestos_linea THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_impuestos_linea;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_impuestos_linea = FALSE;
    SET @k_kernel_impuestos_linea = TRUE;
    SAVEPOINT k_kernel_impuestos_linea;
  END;
  CALL sp_kernel_impuestos_cabeza(p_empresa, p_anio, p_cab_id, p_origen);
  EXECUTE IMMEDIATE CONCAT('DELETE FROM movinv_imp_', p_anio, ' WHERE cab_id = ? AND det_id = ?')
    USING p_cab_id, p_det_id;
  CALL sp_kernel_impuestos_leer(p_empresa, p_anio, p_cab_id,
                                CONCAT('[[0, ', IFNULL(p_det_id, 0), ']]'));
  CALL sp_kernel_impuestos_escribir(p_anio, p_cab_id, p_origen, @ki_filas);
END;
