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
-- checked its month. Refused, changing nothing, when the purchase is not
-- stored as an active document of a purchase type (com_inv_compra, no sales
-- class) with a line in p_bodega, when a line's movement is not an active
-- one of the company still in a consignment warehouse (mae_bodegas.consigna)
-- or is of a locked month, and for a figure that is no plain
-- number, a negative quantity or cost, or a date that is none. Answers one
-- row: filas, the lines changed.
CREATE OR REPLACE PROCEDURE sp_kernel_comprar_consignacion(IN p_empresa INT UNSIGNED,
                                                           IN p_anio INT,
                                                           IN p_tipo VARCHAR(5),
                                                           IN p_numero VARCHAR(18),
                                                           IN p_bodega INT,
                                                           IN p_lineas JSON)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_compra INT DEFAULT 0;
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
  -- Every figure a plain number that fits its column, before anything is
  -- written: the lines' table would read a malformed one as zero.
  SET @kk_linea = NULL, @kk_campo = NULL;
  SELECT k.lugar, CASE WHEN NOT (IFNULL(k.id, '') REGEXP '^[0-9]{1,10}$') THEN 'Movimiento'
                       WHEN NOT (IFNULL(k.q, '') REGEXP '^[0-9]{1,12}([.][0-9]+)?$')
                         THEN 'Cantidad'
                       WHEN NOT (IFNULL(k.cos, '') REGEXP '^[0-9]{1,14}([.][0-9]+)?$')
                         THEN 'Costo unitario'
                       WHEN NOT (IFNULL(k.tot, '') REGEXP '^-?[0-9]{1,16}([.][0-9]+)?$')
                         THEN 'Total'
                       ELSE 'Fecha' END
    INTO @kk_linea, @kk_campo
    FROM JSON_TABLE(IFNULL(p_lineas, '[]'), '$[*]'
                    COLUMNS (lugar FOR ORDINALITY, id VARCHAR(100) PATH '$.id',
                             q VARCHAR(100) PATH '$.q', cos VARCHAR(100) PATH '$.cos',
                             tot VARCHAR(100) PATH '$.tot', fec VARCHAR(100) PATH '$.fec')) k
   WHERE NOT (IFNULL(k.id, '') REGEXP '^[0-9]{1,10}$')
      OR NOT (IFNULL(k.q, '') REGEXP '^[0-9]{1,12}([.][0-9]+)?$')
      OR NOT (IFNULL(k.cos, '') REGEXP '^[0-9]{1,14}([.][0-9]+)?$')
      OR NOT (IFNULL(k.tot, '') REGEXP '^-?[0-9]{1,16}([.][0-9]+)?$')
      OR NOT (IFNULL(k.fec, '')
              REGEXP '^[0-9]{4}[-/](0[1-9]|1[0-2])[-/](0[1-9]|[12][0-9]|3[01])$')
      OR CAST(SUBSTRING(k.fec, 9, 2) AS UNSIGNED)
           > DAY(LAST_DAY(CONCAT(LEFT(k.fec, 4), '-', SUBSTRING(k.fec, 6, 2), '-01')))
   ORDER BY k.lugar LIMIT 1;
  IF @kk_linea IS NOT NULL THEN
    SET @kk_campo = CONCAT('El valor de ', @kk_campo, ' de la línea ', @kk_linea,
                           ' no es válido');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @kk_campo;
  END IF;
  -- The purchase as the inventory kernel stored it: a plain read of the type
  -- (SELECT ... INTO), so a session holding its row holds no purchase.
  SELECT COUNT(*) INTO v_compra FROM mae_comprobantes
   WHERE empresa = p_empresa AND com_cod = p_tipo AND com_inv = 1 AND com_inv_compra = 1
     AND com_cot = 0 AND com_pedc = 0 AND com_rem = 0 AND com_fac = 0 AND com_not = 0;
  SET @kk_compra = 0;
  IF v_compra > 0 THEN
    EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @kk_compra FROM movinv_cab_', p_anio,
                             ' c JOIN movinv_det_', p_anio, ' d ON d.cab_id = c.cab_id',
                             ' WHERE c.empresa = ? AND TRIM(c.cab_tip) = TRIM(?)',
                             ' AND TRIM(c.cab_num) = TRIM(?) AND c.cab_estado = ''Activo''',
                             ' AND d.det_bod = ?')
      USING p_empresa, p_tipo, p_numero, p_bodega;
  END IF;
  IF @kk_compra = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La compra en consignación no está grabada';
  END IF;
  -- Each movement still the company's, active and in a consignment warehouse,
  -- and of an open month: its warehouse and cost are that month's stock.
  SET @kk_linea = NULL, @kk_bloqueada = NULL;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT MIN(IF(c.cab_id IS NULL, v.lugar, NULL)), MIN(IF(teskalfbloqueo(c.empresa,',
    ' YEAR(c.cab_fec), MONTH(c.cab_fec)) = 1, v.lugar, NULL))',
    ' INTO @kk_linea, @kk_bloqueada FROM JSON_TABLE(?, ''$[*]'' COLUMNS (',
    ' lugar FOR ORDINALITY, id INT UNSIGNED PATH ''$.id'')) v',
    ' LEFT JOIN (movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio,
    ' c ON c.cab_id = d.cab_id AND c.empresa = ?',
    ' AND c.cab_estado IN (''Activo'', ''Factura'')',
    ' JOIN mae_bodegas b ON b.empresa = c.empresa AND b.cod = d.det_bod AND b.consigna = 1)',
    ' ON d.det_id = v.id AND d.det_de_remision = 0')
    USING p_lineas, p_empresa;
  IF @kk_linea IS NOT NULL THEN
    SET @kk_campo = CONCAT('El movimiento de la línea ', @kk_linea,
                           ' ya no está en la bodega de consignación');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @kk_campo;
  END IF;
  IF @kk_bloqueada IS NOT NULL THEN
    SET @kk_campo = CONCAT('El mes del movimiento de la línea ', @kk_bloqueada,
                           ' está bloqueado');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @kk_campo;
  END IF;
  -- The movements by their keys: joined to the JSON rows alone the server
  -- scans and locks every line of the year, and a session holding any would
  -- hold the purchase.
  SET @kk_ids = fn_kernel_ids(p_lineas, 'id', NULL);
  EXECUTE IMMEDIATE CONCAT(
    'UPDATE movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio, ' c ON c.cab_id = d.cab_id',
    ' JOIN JSON_TABLE(?, ''$[*]'' COLUMNS (id INT UNSIGNED PATH ''$.id'',',
    ' q DECIMAL(18, 4) PATH ''$.q'', cos DECIMAL(18, 4) PATH ''$.cos'',',
    ' tot DECIMAL(18, 2) PATH ''$.tot'', fec DATE PATH ''$.fec'')) v ON d.det_id = v.id',
    ' SET d.det_cantidad_cpr = d.det_cantidad_cpr + v.q, d.det_com_leg = ?, d.det_num_leg = ?,',
    ' d.det_fec_leg = v.fec, d.det_bod = ?, d.det_cosuni = v.cos, d.det_total = v.tot,',
    ' d.det_total_us = v.cos, d.modif_fecha = teskalf_hora_legal() WHERE c.empresa = ?',
    ' AND d.det_id IN (', @kk_ids, ')')
    USING p_lineas, p_tipo, p_numero, p_bodega, p_empresa;
  SELECT ROW_COUNT() AS filas;
END;
