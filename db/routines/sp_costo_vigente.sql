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
-- force of its product and warehouse on the capture's date (the rule of
-- sp_costo_vigente) and its total at it, |quantity| × cost to the cent with
-- the sign the row kept; a line without a cost in force keeps its own. The
-- saves of the documents that take stock out call it inside their
-- transaction before they read the capture's lines, so their lines and
-- their cost postings carry the same cost. Returns do not: they keep the
-- returned line's cost. All the capture's products and warehouses are walked
-- at once (one read of each year's lines, one pass over them): a walk per
-- line cost a 1,000-line save seconds.
CREATE OR REPLACE PROCEDURE sp_costear_captura(IN p_tmp_id BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
proc: BEGIN
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_empresa INT UNSIGNED;
  DECLARE v_fecha DATE;
  DECLARE v_anio INT;
  DECLARE v_desde_anio INT;
  DECLARE v_pasada INT DEFAULT 0;
  DECLARE v_sin_corte INT;
  DECLARE v_art VARCHAR(20);
  DECLARE v_bod INT;
  DECLARE v_orden BIGINT UNSIGNED;
  DECLARE v_q DECIMAL(26,8);
  DECLARE v_c DECIMAL(26,8);
  DECLARE v_grupo_art VARCHAR(20) DEFAULT NULL;
  DECLARE v_grupo_bod INT;
  DECLARE v_inicio DECIMAL(26,8);
  DECLARE v_cantidad DECIMAL(26,8);
  DECLARE v_promedio DECIMAL(26,8);
  DECLARE c_filas CURSOR FOR
    SELECT art, bod, orden, cantidad, costo FROM tmp_costo_vigente
     WHERE conexion = CONNECTION_ID() ORDER BY art, bod, orden;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;

  SELECT tmp_empresa, IFNULL(tmp_fecha, CURDATE()) INTO v_empresa, v_fecha
    FROM tmp_cabeza WHERE tmp_id = p_tmp_id;
  IF v_fin = 1 THEN
    LEAVE proc;
  END IF;
  -- A product of fixed cost takes that cost, in any warehouse.
  UPDATE tmp_detalle_inv t
    JOIN mae_productos p ON p.empresa = v_empresa AND p.art_codigo = t.tmp_cod
     SET t.tmp_cosuni = ROUND(p.art_val_costofijo, 4),
         t.tmp_total = IF(t.tmp_total < 0, -1, 1) * ROUND(ABS(t.tmp_cantidad) * p.art_val_costofijo, 2)
   WHERE t.tmp_id = p_tmp_id AND t.tmp_inv = 1 AND t.tmp_cantidad > 0
     AND p.art_si_costofijo = 1 AND p.art_val_costofijo IS NOT NULL;

  -- The other products, outside consignment warehouses, each walk from the
  -- last month-end snapshot before the date's month.
  DELETE FROM tmp_costo_vigente WHERE conexion = CONNECTION_ID();
  INSERT INTO tmp_costo_vigente (conexion, art, bod, orden, cantidad, costo, desde)
  SELECT CONNECTION_ID(), g.tmp_cod, g.tmp_bod, 0, IFNULL(s.cantidad, 0), s.costo,
         DATE_ADD(STR_TO_DATE(CONCAT(s.periodo, '01'), '%Y%m%d'), INTERVAL 1 MONTH)
    FROM (SELECT DISTINCT t.tmp_cod, t.tmp_bod FROM tmp_detalle_inv t
           WHERE t.tmp_id = p_tmp_id AND t.tmp_inv = 1 AND t.tmp_cantidad > 0
             AND NOT EXISTS (SELECT 1 FROM mae_productos p WHERE p.empresa = v_empresa
                                AND p.art_codigo = t.tmp_cod AND p.art_si_costofijo = 1)
             AND NOT EXISTS (SELECT 1 FROM mae_bodegas b WHERE b.empresa = v_empresa
                                AND b.cod = t.tmp_bod AND b.consigna = 1)) g
    LEFT JOIN inv_costo_saldo s
      ON s.empresa = v_empresa AND s.art_codigo = g.tmp_cod AND s.bod = g.tmp_bod
     AND s.periodo = (SELECT MAX(x.periodo) FROM inv_costo_saldo x
                       WHERE x.empresa = v_empresa AND x.art_codigo = g.tmp_cod
                         AND x.bod = g.tmp_bod
                         AND x.periodo < YEAR(v_fecha) * 100 + MONTH(v_fecha));

  -- From the earliest start: the first year with movement tables when a
  -- walk has no snapshot.
  SELECT SUM(desde IS NULL), MIN(YEAR(desde)) INTO v_sin_corte, v_anio
    FROM tmp_costo_vigente WHERE conexion = CONNECTION_ID();
  IF v_sin_corte > 0 THEN
    SELECT MIN(CAST(SUBSTRING(table_name, 12) AS UNSIGNED)) INTO v_anio
      FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_name REGEXP '^movinv_det_[0-9]{4}$';
  END IF;
  SET @cc_empresa = v_empresa, @cc_hasta = v_fecha, v_desde_anio = v_anio;
  -- Two passes over the years: the walks with a receipt (only a receipt
  -- changes the cost: a walk without one ends at its start), then those
  -- walks' lines, each year's numbered after the years before.
  WHILE v_pasada < 2 DO
    SET v_pasada = v_pasada + 1, v_anio = v_desde_anio;
    IF v_pasada = 2 AND NOT EXISTS (SELECT 1 FROM tmp_costo_vigente
                                     WHERE conexion = CONNECTION_ID() AND orden = 0
                                       AND recorrer = 1) THEN
      SET v_anio = NULL;
    END IF;
    WHILE v_anio IS NOT NULL AND v_anio <= YEAR(v_fecha) DO
      IF EXISTS (SELECT 1 FROM information_schema.tables WHERE table_schema = DATABASE()
                    AND table_name = CONCAT('movinv_det_', v_anio)) THEN
        SET @cc_sql = REPLACE(CONCAT(IF(v_pasada = 1,
          'UPDATE tmp_costo_vigente w
             JOIN (SELECT DISTINCT g.art, g.bod
                     FROM tmp_costo_vigente g
                     JOIN movinv_det_YYYY d ON d.det_cod = g.art AND d.det_bod = g.bod
                     JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id
                    WHERE g.conexion = CONNECTION_ID() AND g.orden = 0 AND g.recorrer = 0
                      AND d.det_cantidad > 0 AND ',
          'INSERT INTO tmp_costo_vigente (conexion, art, bod, orden, cantidad, costo)
           SELECT CONNECTION_ID(), g.art, g.bod, YYYY * 1000000000 + ROW_NUMBER() OVER (
                    PARTITION BY g.art, g.bod
                    ORDER BY c.cab_fec, c.cab_hor, c.cab_id, d.det_cantidad > 0, d.det_id),
                  d.det_cantidad, d.det_cosuni
             FROM tmp_costo_vigente g
             JOIN movinv_det_YYYY d ON d.det_cod = g.art AND d.det_bod = g.bod
             JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id
            WHERE g.conexion = CONNECTION_ID() AND g.orden = 0 AND g.recorrer = 1 AND '),
          'd.det_cod = g.art AND d.det_bod = g.bod
           AND c.empresa = ? AND c.cab_estado = ''Activo'' AND d.det_inv = 1
           AND d.det_cantidad <> 0 AND c.cab_fec >= IFNULL(g.desde, ''1000-01-01'')
           AND c.cab_fec <= ?
           AND NOT EXISTS (SELECT 1 FROM mae_comprobantes m WHERE m.empresa = c.empresa
                              AND m.com_cod = c.cab_tip AND m.com_inv = 0 AND m.com_fac = 0
                              AND m.com_rem = 0 AND m.com_not = 0)',
          IF(v_pasada = 1,
             ') r ON r.art = w.art AND r.bod = w.bod
               SET w.recorrer = 1 WHERE w.conexion = CONNECTION_ID() AND w.orden = 0', '')),
          'YYYY', v_anio);
        PREPARE cc FROM @cc_sql;
        EXECUTE cc USING @cc_empresa, @cc_hasta;
        DEALLOCATE PREPARE cc;
      END IF;
      SET v_anio = v_anio + 1;
    END WHILE;
  END WHILE;

  -- The walks, each ended into its start row's cost.
  SET v_fin = 0;
  OPEN c_filas;
  filas: LOOP
    FETCH c_filas INTO v_art, v_bod, v_orden, v_q, v_c;
    IF v_fin = 1 OR v_orden = 0 THEN
      IF v_grupo_art IS NOT NULL AND NOT (v_promedio <=> v_inicio) THEN
        UPDATE tmp_costo_vigente SET costo = v_promedio
         WHERE conexion = CONNECTION_ID() AND art = v_grupo_art AND bod = v_grupo_bod
           AND orden = 0;
      END IF;
      IF v_fin = 1 THEN
        LEAVE filas;
      END IF;
      SET v_grupo_art = v_art, v_grupo_bod = v_bod, v_cantidad = v_q, v_promedio = v_c,
          v_inicio = v_c;
    ELSE
      IF v_q > 0 THEN
        SET v_promedio = IF(v_cantidad > 0 AND v_promedio IS NOT NULL,
                            ROUND((v_cantidad * v_promedio + v_q * v_c) / (v_cantidad + v_q), 8),
                            v_c);
      END IF;
      SET v_cantidad = v_cantidad + v_q;
    END IF;
  END LOOP;
  CLOSE c_filas;

  UPDATE tmp_detalle_inv t
    JOIN tmp_costo_vigente g
      ON g.conexion = CONNECTION_ID() AND g.orden = 0 AND g.art = t.tmp_cod AND g.bod = t.tmp_bod
     SET t.tmp_cosuni = ROUND(g.costo, 4),
         t.tmp_total = IF(t.tmp_total < 0, -1, 1) * ROUND(ABS(t.tmp_cantidad) * g.costo, 2)
   WHERE t.tmp_id = p_tmp_id AND t.tmp_inv = 1 AND t.tmp_cantidad > 0 AND g.costo IS NOT NULL;
  DELETE FROM tmp_costo_vigente WHERE conexion = CONNECTION_ID();
END;
