-- The costs of a purchase's lines set again from its liquidation at a rate:
-- the header p_cab of the year p_anio of the company p_empresa takes the
-- rate p_trm, and each line of p_lineas (one JSON array of {"det": det_id,
-- "cosuni", "total", "total_us"}) of that header its unit cost and total in
-- pesos and its total in the foreign currency; the foreign unit cost stays
-- as the purchase stored it. For a user with the stock module in
-- that company (fn_kernel_derecho, "4"), inside the caller's transaction,
-- which it neither starts nor commits; refused, changing nothing, for a
-- header of a locked month or a closed year (the costs are the month's
-- figures) or one that is not the company's. Answers one row: filas, the
-- rows changed.
CREATE OR REPLACE PROCEDURE sp_kernel_fijar_costos(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                   IN p_cab INT UNSIGNED,
                                                   IN p_trm DECIMAL(18, 2), IN p_lineas JSON)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_filas BIGINT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_fijar_costos THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_fijar_costos;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_fijar_costos = FALSE;
    SET @k_kernel_fijar_costos = TRUE;
    SAVEPOINT k_kernel_fijar_costos;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '4') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para cambiar costos en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET @kk_bloqueo = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT teskalfbloqueo(empresa, YEAR(cab_fec), MONTH(cab_fec))',
                           ' INTO @kk_bloqueo FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_id = ? FOR UPDATE')
    USING p_empresa, p_cab;
  IF @kk_bloqueo IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El comprobante ya no existe';
  END IF;
  IF @kk_bloqueo = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes del comprobante está bloqueado';
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_trm = ?',
                           ' WHERE empresa = ? AND cab_id = ?')
    USING p_trm, p_empresa, p_cab;
  SET v_filas = v_filas + ROW_COUNT();
  EXECUTE IMMEDIATE CONCAT(
    'UPDATE movinv_det_', p_anio, ' d JOIN JSON_TABLE(?, ''$[*]'' COLUMNS (',
    ' det INT UNSIGNED PATH ''$.det'',',
    ' cosuni DECIMAL(18, 2) PATH ''$.cosuni'', total DECIMAL(18, 2) PATH ''$.total'',',
    ' total_us DECIMAL(18, 2) PATH ''$.total_us'')) j ON j.det = d.det_id',
    ' SET d.det_cosuni = j.cosuni, d.det_total = j.total,',
    ' d.det_total_us = j.total_us WHERE d.cab_id = ?')
    USING p_lineas, p_cab;
  SET v_filas = v_filas + ROW_COUNT();
  SELECT v_filas AS filas;
END;
