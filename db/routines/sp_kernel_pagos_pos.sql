-- The payment rows of a point-of-sale sale, the header p_cab of the year
-- p_anio of the company p_empresa just saved by sp_graba_pos in the same
-- transaction: each entry of p_pagos (one JSON array of {"fpago", "puc",
-- "tipo", "dias", "valor", "descr", "fecchq"}) is one row of movinv_fpg, in
-- its order. A sale that already has its payment rows, or a header that is
-- not of the company, takes none. For a user with the point of sale in that
-- company (fn_kernel_derecho, "P"), inside the caller's transaction, which
-- it neither starts nor commits; the sale's month was checked by its save.
CREATE OR REPLACE PROCEDURE sp_kernel_pagos_pos(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                IN p_cab INT UNSIGNED, IN p_pagos JSON)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_pagos_pos THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_pagos_pos;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_pagos_pos = FALSE;
    SET @k_kernel_pagos_pos = TRUE;
    SAVEPOINT k_kernel_pagos_pos;
  END;
  IF NOT fn_kernel_derecho(p_empresa, 'P') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para grabar ventas del punto de venta en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET @kp_filas = 0;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @kp_filas FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_id = ? FOR UPDATE')
    USING p_empresa, p_cab;
  IF @kp_filas <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La venta no se grabó';
  END IF;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @kp_filas FROM movinv_fpg_', p_anio,
                           ' WHERE cab_id = ?')
    USING p_cab;
  IF @kp_filas <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La venta ya tiene sus formas de pago';
  END IF;
  EXECUTE IMMEDIATE CONCAT(
    'INSERT INTO movinv_fpg_', p_anio, ' (cab_id, fpg_fpago, fpg_puc, fpg_tipo, fpg_dias,',
    ' fpg_valor, fpg_descr, fpg_fecchq) SELECT ?, j.fpago, j.puc, j.tipo, j.dias, j.valor,',
    ' j.descr, j.fecchq FROM JSON_TABLE(?, ''$[*]'' COLUMNS (orden FOR ORDINALITY,',
    ' fpago VARCHAR(100) PATH ''$.fpago'', puc VARCHAR(100) PATH ''$.puc'',',
    ' tipo VARCHAR(200) PATH ''$.tipo'', dias BIGINT PATH ''$.dias'',',
    ' valor DECIMAL(30, 6) PATH ''$.valor'', descr VARCHAR(1000) PATH ''$.descr'',',
    ' fecchq VARCHAR(20) PATH ''$.fecchq'')) j ORDER BY j.orden')
    USING p_cab, IFNULL(p_pagos, '[]');
END;
