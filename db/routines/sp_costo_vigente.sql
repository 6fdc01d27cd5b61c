-- The unit cost in force of a product in a warehouse on a date, by the
-- re-costing's rule (stock/recosteo/recosteo.h): the moving weighted average over the
-- lines of active headers that move stock (det_inv 1, of a voucher type that
-- moves stock: a quotation's or an order's lines do not), outside consignment
-- warehouses, up to the date, in the order date, time, header, issues before
-- receipts, line. A receipt enters at its stored unit cost c: the average A
-- becomes (Q·A + q·c) / (Q + q) while the stock Q is above zero, else c,
-- kept to 8 decimals; an issue takes A and leaves it. The walk starts from
-- the product's last month-end snapshot before the date's month
-- (inv_costo_saldo), else from the first year with movement tables. A
-- product of fixed cost answers that cost. NULL when there is no average yet
-- (no receipt), or for a consignment warehouse: the caller keeps its cost.
CREATE OR REPLACE PROCEDURE sp_costo_vigente(IN p_empresa INT UNSIGNED, IN p_art VARCHAR(20),
                                             IN p_bod INT, IN p_fecha DATE,
                                             OUT p_costo DECIMAL(26,8))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
proc: BEGIN
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_q DECIMAL(26,8);
  DECLARE v_c DECIMAL(26,8);
  DECLARE v_cantidad DECIMAL(26,8) DEFAULT 0;
  DECLARE v_promedio DECIMAL(26,8) DEFAULT NULL;
  DECLARE v_periodo INT DEFAULT NULL;
  DECLARE v_desde DATE;
  DECLARE v_anio INT;
  DECLARE v_fijo TINYINT DEFAULT 0;
  DECLARE v_valor_fijo DECIMAL(26,8) DEFAULT 0;
  DECLARE c_lineas CURSOR FOR
    SELECT cantidad, costo FROM tmp_costo_vigente WHERE conexion = CONNECTION_ID() ORDER BY orden;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;

  SET p_costo = NULL;
  IF p_fecha IS NULL THEN
    LEAVE proc;
  END IF;
  SELECT art_si_costofijo, art_val_costofijo INTO v_fijo, v_valor_fijo
    FROM mae_productos WHERE empresa = p_empresa AND art_codigo = p_art;
  IF v_fijo = 1 THEN
    SET p_costo = v_valor_fijo;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM mae_bodegas WHERE empresa = p_empresa AND cod = p_bod
                AND consigna = 1) THEN
    LEAVE proc;
  END IF;
  SET v_fin = 0;

  SELECT periodo, cantidad, costo INTO v_periodo, v_cantidad, v_promedio
    FROM inv_costo_saldo
   WHERE empresa = p_empresa AND art_codigo = p_art AND bod = p_bod
     AND periodo < YEAR(p_fecha) * 100 + MONTH(p_fecha)
   ORDER BY periodo DESC LIMIT 1;
  IF v_fin = 1 OR v_periodo IS NULL THEN
    SET v_cantidad = 0, v_promedio = NULL;
    SELECT MIN(CAST(SUBSTRING(table_name, 12) AS UNSIGNED)) INTO v_anio
      FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_name REGEXP '^movinv_det_[0-9]{4}$';
    SET v_desde = '1000-01-01';
  ELSE
    SET v_desde = DATE_ADD(STR_TO_DATE(CONCAT(v_periodo, '01'), '%Y%m%d'), INTERVAL 1 MONTH);
    SET v_anio = YEAR(v_desde);
  END IF;
  SET v_fin = 0;

  DELETE FROM tmp_costo_vigente WHERE conexion = CONNECTION_ID();
  SET @cv_empresa = p_empresa, @cv_art = p_art, @cv_bod = p_bod, @cv_desde = v_desde,
      @cv_hasta = p_fecha, @cv_base = 0;
  WHILE v_anio IS NOT NULL AND v_anio <= YEAR(p_fecha) DO
    IF EXISTS (SELECT 1 FROM information_schema.tables WHERE table_schema = DATABASE()
                  AND table_name = CONCAT('movinv_det_', v_anio)) THEN
      SET @cv_sql = REPLACE(
        'INSERT INTO tmp_costo_vigente (conexion, orden, cantidad, costo)
         SELECT CONNECTION_ID(), ? + ROW_NUMBER() OVER (
                  ORDER BY c.cab_fec, c.cab_hor, c.cab_id, d.det_cantidad > 0, d.det_id),
                d.det_cantidad, d.det_cosuni
           FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id
          WHERE c.empresa = ? AND c.cab_estado = ''Activo'' AND d.det_inv = 1
            AND d.det_cantidad <> 0 AND d.det_cod = ? AND d.det_bod = ?
            AND c.cab_fec >= ? AND c.cab_fec <= ?
            AND NOT EXISTS (SELECT 1 FROM mae_comprobantes m WHERE m.empresa = c.empresa
                               AND m.com_cod = c.cab_tip AND m.com_inv = 0 AND m.com_fac = 0
                               AND m.com_rem = 0 AND m.com_not = 0)',
        'YYYY', v_anio);
      PREPARE cv FROM @cv_sql;
      EXECUTE cv USING @cv_base, @cv_empresa, @cv_art, @cv_bod, @cv_desde, @cv_hasta;
      SET @cv_base = @cv_base + ROW_COUNT();
      DEALLOCATE PREPARE cv;
    END IF;
    SET v_anio = v_anio + 1;
  END WHILE;

  OPEN c_lineas;
  lineas: LOOP
    FETCH c_lineas INTO v_q, v_c;
    IF v_fin = 1 THEN
      LEAVE lineas;
    END IF;
    IF v_q > 0 THEN
      SET v_promedio = IF(v_cantidad > 0 AND v_promedio IS NOT NULL,
                          ROUND((v_cantidad * v_promedio + v_q * v_c) / (v_cantidad + v_q), 8),
                          v_c);
    END IF;
    SET v_cantidad = v_cantidad + v_q;
  END LOOP;
  CLOSE c_lineas;
  DELETE FROM tmp_costo_vigente WHERE conexion = CONNECTION_ID();
  SET p_costo = v_promedio;
END;

-- Each stock line (tmp_inv 1) that takes stock out (its quantity, kept
-- unsigned in the capture, above zero) of the capture p_tmp_id takes the unit cost in
-- force of its product and warehouse on the capture's date
-- (sp_costo_vigente) and its total at it, |quantity| × cost to the cent with
-- the sign the row kept; a line without a cost in force keeps its own. The
-- saves of the documents that take stock out call it inside their
-- transaction before they read the capture's lines, so their lines and
-- their cost postings carry the same cost. Returns do not: they keep the
-- returned line's cost.
CREATE OR REPLACE PROCEDURE sp_costear_captura(IN p_tmp_id BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_id BIGINT UNSIGNED;
  DECLARE v_cod VARCHAR(20);
  DECLARE v_bod INT;
  DECLARE v_empresa INT UNSIGNED;
  DECLARE v_fecha DATE;
  DECLARE v_costo DECIMAL(26,8);
  DECLARE c_filas CURSOR FOR
    SELECT tmp_id_det, tmp_cod, tmp_bod FROM tmp_detalle_inv
     WHERE tmp_id = p_tmp_id AND tmp_inv = 1 AND tmp_cantidad > 0 ORDER BY tmp_id_det;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;

  SELECT tmp_empresa, IFNULL(tmp_fecha, CURDATE()) INTO v_empresa, v_fecha
    FROM tmp_cabeza WHERE tmp_id = p_tmp_id;
  IF v_fin = 0 THEN
    OPEN c_filas;
    filas: LOOP
      FETCH c_filas INTO v_id, v_cod, v_bod;
      IF v_fin = 1 THEN
        LEAVE filas;
      END IF;
      CALL sp_costo_vigente(v_empresa, v_cod, v_bod, v_fecha, v_costo);
      SET v_fin = 0;
      IF v_costo IS NOT NULL THEN
        UPDATE tmp_detalle_inv
           SET tmp_cosuni = ROUND(v_costo, 4),
               tmp_total = IF(tmp_total < 0, -1, 1) * ROUND(ABS(tmp_cantidad) * v_costo, 2)
         WHERE tmp_id_det = v_id;
      END IF;
    END LOOP;
    CLOSE c_filas;
  END IF;
END;
