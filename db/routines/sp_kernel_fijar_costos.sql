-- The costs of a purchase's lines set again from its liquidation at a rate:
-- the header p_cab of the year p_anio of the company p_empresa takes the
-- rate p_trm, and each line of p_lineas (one JSON array of {"det": det_id,
-- "cosuni", "total", "total_us"}) of that header its unit cost and total in
-- pesos and its total in the foreign currency; the foreign unit cost stays
-- as the purchase stored it. For a user with the stock module in
-- that company (fn_kernel_derecho, "4"), inside the caller's transaction,
-- which it neither starts nor commits; refused, changing nothing, for a
-- header of a locked month or a closed year (the costs are the month's
-- figures), one that is not the company's, or one whose type is not a
-- purchase (com_inv_compra) or is of a sales class, and for a figure that is no plain number or
-- does not fit its column. Answers one row: filas, the
-- rows changed.
CREATE OR REPLACE PROCEDURE sp_kernel_fijar_costos(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                   IN p_cab INT UNSIGNED,
                                                   IN p_trm DECIMAL(18, 2), IN p_lineas JSON)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_filas BIGINT DEFAULT 0;
  DECLARE v_compra INT DEFAULT 0;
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
  -- Every figure a plain number that fits its column, before anything is
  -- written: the lines' table would read a malformed one as zero.
  SET @kk_linea = NULL, @kk_campo = NULL;
  SELECT k.lugar, CASE WHEN NOT (IFNULL(k.det, '0') REGEXP '^[0-9]{1,10}$') THEN 'Línea'
                       WHEN NOT (IFNULL(k.cosuni, '0') REGEXP '^-?[0-9]{1,14}([.][0-9]+)?$')
                         THEN 'Costo unitario'
                       WHEN NOT (IFNULL(k.total, '0') REGEXP '^-?[0-9]{1,16}([.][0-9]+)?$')
                         THEN 'Total'
                       ELSE 'Total en moneda extranjera' END
    INTO @kk_linea, @kk_campo
    FROM JSON_TABLE(IFNULL(p_lineas, '[]'), '$[*]'
                    COLUMNS (lugar FOR ORDINALITY, det VARCHAR(100) PATH '$.det',
                             cosuni VARCHAR(100) PATH '$.cosuni',
                             total VARCHAR(100) PATH '$.total',
                             total_us VARCHAR(100) PATH '$.total_us')) k
   WHERE NOT (IFNULL(k.det, '0') REGEXP '^[0-9]{1,10}$')
      OR NOT (IFNULL(k.cosuni, '0') REGEXP '^-?[0-9]{1,14}([.][0-9]+)?$')
      OR NOT (IFNULL(k.total, '0') REGEXP '^-?[0-9]{1,16}([.][0-9]+)?$')
      OR NOT (IFNULL(k.total_us, '0') REGEXP '^-?[0-9]{1,14}([.][0-9]+)?$')
   ORDER BY k.lugar LIMIT 1;
  IF @kk_linea IS NOT NULL THEN
    SET @kk_campo = CONCAT('El valor de ', @kk_campo, ' de la línea ', @kk_linea,
                           ' no es un número válido');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @kk_campo;
  END IF;
  IF p_trm IS NULL OR ABS(p_trm) >= 1000000000000 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La tasa de cambio no es un número válido';
  END IF;
  SET @kk_bloqueo = NULL, @kk_tipo = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT teskalfbloqueo(empresa, YEAR(cab_fec), MONTH(cab_fec)), cab_tip',
                           ' INTO @kk_bloqueo, @kk_tipo FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_id = ? FOR UPDATE')
    USING p_empresa, p_cab;
  IF @kk_bloqueo IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El comprobante ya no existe';
  END IF;
  -- Only a purchase's costs come from a liquidation: the stock right never
  -- reaches the figures of an invoice or another document. The purchase
  -- marks are plain settings of the type; the sales classes are not (they
  -- change only through SP_GRABAR_CLASE_COMPROBANTE), so a sales document
  -- marked a purchase is still no purchase here. A plain read
  -- (SELECT ... INTO): a subquery of an IF would lock the type's row, and a
  -- session holding it would hold this.
  SELECT COUNT(*) INTO v_compra FROM mae_comprobantes
   WHERE empresa = p_empresa AND com_cod = @kk_tipo AND com_inv = 1 AND com_inv_compra = 1
     AND com_cot = 0 AND com_pedc = 0 AND com_rem = 0 AND com_fac = 0 AND com_not = 0;
  IF v_compra = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El comprobante no es una compra';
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
