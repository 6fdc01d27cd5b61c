-- The consigned movements a consignment purchase bought, of the year p_anio
-- of the company p_empresa: each line of p_lineas (one JSON array of {"id":
-- det_id, "q": the quantity bought, "cos": the unit cost, "tot": the total
-- with the movement's sign, "fec": its date}) adds what was bought to what
-- was bought of it (det_cantidad_cpr; on a delivery note det_cantidad_leg
-- stays what was invoiced or came back), names the purchase (p_tipo,
-- p_numero) and moves to its warehouse p_bodega at its cost. Only lines of the company's documents.
-- For a user with the stock module in that company (fn_kernel_derecho,
-- "4"), inside the caller's transaction, which it neither starts nor
-- commits; the purchase itself was saved by the inventory kernel, which
-- checked its month. Answers one row: filas, the lines changed.
CREATE OR REPLACE PROCEDURE sp_kernel_comprar_consignacion(IN p_empresa INT UNSIGNED,
                                                           IN p_anio INT,
                                                           IN p_tipo VARCHAR(5),
                                                           IN p_numero VARCHAR(18),
                                                           IN p_bodega INT,
                                                           IN p_lineas JSON)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_comprar_consignacion THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_comprar_consignacion;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_comprar_consignacion = FALSE;
    SET @k_kernel_comprar_consignacion = TRUE;
    SAVEPOINT k_kernel_comprar_consignacion;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '4') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para comprar en consignación en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  EXECUTE IMMEDIATE CONCAT(
    'UPDATE movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio, ' c ON c.cab_id = d.cab_id',
    ' JOIN JSON_TABLE(?, ''$[*]'' COLUMNS (id INT UNSIGNED PATH ''$.id'',',
    ' q DECIMAL(18, 4) PATH ''$.q'', cos DECIMAL(18, 4) PATH ''$.cos'',',
    ' tot DECIMAL(18, 2) PATH ''$.tot'', fec DATE PATH ''$.fec'')) v ON d.det_id = v.id',
    ' SET d.det_cantidad_cpr = d.det_cantidad_cpr + v.q, d.det_com_leg = ?, d.det_num_leg = ?,',
    ' d.det_fec_leg = v.fec, d.det_bod = ?, d.det_cosuni = v.cos, d.det_total = v.tot,',
    ' d.det_total_us = v.cos, d.modif_fecha = teskalf_hora_legal() WHERE c.empresa = ?')
    USING p_lineas, p_tipo, p_numero, p_bodega, p_empresa;
  SELECT ROW_COUNT() AS filas;
END;
