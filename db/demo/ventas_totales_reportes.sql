-- Sales for the sales totals of "Reportes de Ventas" (the demo company's
-- invoices, voided invoice and credit note of this month already serve them).
-- The sterilisation centre (company 13, "Quorvantis") gains a second branch,
-- two cost centres, its physicians, and this month invoices of two branches,
-- two sellers and two zones, with discounts and a line whose price includes
-- its VAT, and a credit note, each with its physician; and two invoices last
-- year, so the comparative report shows two years of three. Written once with
-- the rest of the demo; the numbers stay below the counters' next ones.
CALL sp_crear_tablas_anio(YEAR(CURDATE()) - 1);

INSERT IGNORE INTO mae_sucursales (empresa, cod, nombre, direccion, telefono, depto, muni,
                                   crea_usuario, crea_fecha)
VALUES (13, 'CHIA', 'SEDE CHÍA', 'AUTOPISTA NORTE KM 21 BODEGA 4', '6018623344', '25', '175',
        'demo', NOW());
INSERT IGNORE INTO mae_centros (empresa, cod, nombre)
VALUES (13, '10', 'ESTERILIZACIÓN'), (13, '20', 'ALQUILER DE INSTRUMENTAL');
INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DEPTO, TER_MUNI)
VALUES (79123456, 0, '13', 'PEÑA RUIZ CAMILO ANDRÉS', '11', '001'),
       (52987123, 2, '13', 'MORA CASTRO LUCÍA FERNANDA', '11', '001');

BEGIN NOT ATOMIC
  DECLARE v_anio INT DEFAULT YEAR(CURDATE());
  DECLARE v_mes DATE DEFAULT DATE_FORMAT(CURDATE(), '%Y-%m-01');
  DECLARE v_cab INT UNSIGNED;
  -- Each header (`atras` years back) with its lines (product, quantity,
  -- total, discount, VAT rate, VAT included) and its physician.
  FOR v IN (
      SELECT 13 AS empresa, 'FV' AS tip, '5001' AS num, 0 AS atras, 'BOGOT' AS suc, '10' AS cen,
             'NORTE' AS zon, 80234561 AS ven, 860512347 AS nit, 79123456 AS doctor,
             JSON_ARRAY(JSON_ARRAY('LS-010', 4, 480000, 24000, 19, 0),
                        JSON_ARRAY('LS-010', 2, 59500, 0, 19, 1)) AS lineas
      UNION ALL SELECT 13, 'FV', '5002', 0, 'CHIA', '20', 'SUR', 1020456789, 900321457,
             52987123, JSON_ARRAY(JSON_ARRAY('LS-010', 2, 238000, 0, 19, 1))
      UNION ALL SELECT 13, 'NC', '1', 0, 'BOGOT', '10', 'NORTE', 80234561, 860512347,
             79123456, JSON_ARRAY(JSON_ARRAY('LS-010', 1, 120000, 0, 19, 0))
      UNION ALL SELECT 13, 'FV', '4001', 1, 'BOGOT', '10', 'NORTE', 80234561, 860512347,
             79123456, JSON_ARRAY(JSON_ARRAY('LS-010', 6, 690000, 0, 19, 0))
      UNION ALL SELECT 13, 'FV', '4002', 1, 'CHIA', '20', 'SUR', 1020456789, 900321457,
             52987123, JSON_ARRAY(JSON_ARRAY('LS-010', 3, 345000, 17250, 19, 0))) DO
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO movinv_cab_', v_anio - v.atras,
      ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_cen,',
      '  cab_zon, cab_ven, crea_usuario, crea_fecha)',
      ' VALUES (?, ?, ?, ?, ''15:30:00'', ?, ''Activo'', ?, ?, ?, ?, ''demo'', NOW())')
      USING v.empresa, v.tip, v.num, v_mes - INTERVAL v.atras YEAR, v.nit,
            v.suc, v.cen, v.zon, v.ven;
    SET v_cab = LAST_INSERT_ID();
    FOR l IN (SELECT j.cod, j.cantidad, j.total, j.descuento, j.poriva, j.inciva
                FROM JSON_TABLE(v.lineas, '$[*]' COLUMNS (
                       cod VARCHAR(20) PATH '$[0]', cantidad DECIMAL(12,3) PATH '$[1]',
                       total DECIMAL(18,2) PATH '$[2]', descuento DECIMAL(18,2) PATH '$[3]',
                       poriva DECIMAL(5,2) PATH '$[4]', inciva INT PATH '$[5]')) j) DO
      EXECUTE IMMEDIATE CONCAT(
        'INSERT INTO movinv_det_', v_anio - v.atras,
        ' (cab_id, det_cod, det_bod, det_cantidad, det_poriva, det_codiva, det_inciva)',
        ' VALUES (?, ?, 1, ?, ?, ''19'', ?)')
        USING v_cab, l.cod, l.cantidad, l.poriva, l.inciva;
      EXECUTE IMMEDIATE CONCAT(
        'INSERT INTO movinv_ven_', v_anio - v.atras,
        ' (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, ven_total, ven_desc_val,',
        '  ven_baseimp)',
        ' VALUES (?, LAST_INSERT_ID(), ?, ?, ROUND(? / ?, 2), ?, ?, ? - ?)')
        USING v_cab, l.cod, l.cantidad, l.total, l.cantidad, l.total, l.descuento, l.total,
              l.descuento;
    END FOR;
    IF v.doctor <> 0 THEN
      EXECUTE IMMEDIATE CONCAT(
        'INSERT INTO movinv_quorvantis_', v_anio - v.atras,
        ' (cab_id, cab_ano, quov_doctor) VALUES (?, ?, ?)')
        USING v_cab, v_anio - v.atras, v.doctor;
    END IF;
  END FOR;
END;
