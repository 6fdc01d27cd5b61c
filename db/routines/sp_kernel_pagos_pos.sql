-- The payment rows of a point-of-sale sale, the header p_cab of the year
-- p_anio of the company p_empresa just saved by sp_graba_pos in the same
-- transaction: each entry of p_pagos (one JSON array of {"fpago", "puc",
-- "tipo", "dias", "valor", "descr", "fecchq"}) is one row of movinv_fpg, in
-- its order. A sale that already has its payment rows, or a header that is
-- not of the company, takes none; nor does a header that is not an active
-- sale of a register's type (mae_cajapos.caja_fac) in an open month, nor a
-- value or days that are no plain number that fits its column. For a user
-- with the point of sale in that company (fn_kernel_derecho, "P"), inside
-- the caller's transaction, which it neither starts nor commits.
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
  SET @kk_linea = NULL, @kk_campo = NULL;
  SELECT k.lugar, IF(NOT (IFNULL(k.valor, '') REGEXP '^-?[0-9]{1,18}([.][0-9]+)?$'), 'Valor',
                     'Días')
    INTO @kk_linea, @kk_campo
    FROM JSON_TABLE(IFNULL(p_pagos, '[]'), '$[*]'
                    COLUMNS (lugar FOR ORDINALITY, valor VARCHAR(100) PATH '$.valor',
                             dias VARCHAR(100) PATH '$.dias')) k
   WHERE NOT (IFNULL(k.valor, '') REGEXP '^-?[0-9]{1,18}([.][0-9]+)?$')
      OR NOT (IFNULL(k.dias, '') REGEXP '^[0-9]{1,4}$')
   ORDER BY k.lugar LIMIT 1;
  IF @kk_linea IS NOT NULL THEN
    SET @kk_campo = CONCAT('El valor de ', @kk_campo, ' de la forma de pago ', @kk_linea,
                           ' no es un número válido');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @kk_campo;
  END IF;
  SET @kp_filas = 0, @kp_tipo = NULL, @kp_bloqueo = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*), MAX(cab_tip), MAX(teskalfbloqueo(empresa,',
                           ' YEAR(cab_fec), MONTH(cab_fec))) INTO @kp_filas, @kp_tipo, @kp_bloqueo',
                           ' FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_id = ? AND cab_estado = ''Activo'' FOR UPDATE')
    USING p_empresa, p_cab;
  -- A plain read of the registers (SELECT ... INTO): a session holding one
  -- of their rows holds no sale.
  SELECT COUNT(*) INTO @kp_caja FROM mae_cajapos WHERE empresa = p_empresa AND caja_fac = @kp_tipo;
  IF @kp_filas <> 1 OR @kp_caja = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La venta no se grabó';
  END IF;
  IF @kp_bloqueo = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes de la venta está bloqueado';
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
