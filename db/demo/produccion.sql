-- Manufacturing of the demo company: the production-order and production-
-- entry voucher types, two products made in house with their ingredients,
-- storage text and raw materials, the production details their family asks
-- for, and this month's vouchers: an order of today with two lines and their
-- production data, an annulled order, and today's production entry of the
-- first order's products with their lots, whose labels print. Written once
-- with the rest of the demo; the counters go past the numbers used here.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_odp, com_inv_edp,
                              com_inv_tip_doc, com_controla, com_prox)
VALUES (1, 'OP', 'ORDEN DE PRODUCCIÓN', 1, 1, 0, 'Entrada', 1, 3),
       (1, 'EP', 'ENTRADA DE PRODUCCIÓN', 1, 0, 1, 'Entrada', 1, 2);

INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, art_gru,
                           art_sub, art_iva, art_controlex, art_costo, art_pre_vta1, art_peso,
                           art_lote, art_text_etiqtemp, ingredientes, art_tipoprod)
VALUES (1, 'FB-001', 'JABÓN LÍQUIDO DE MANOS X 500 ML', '7701234500110', 'ASEO', 'CONS', 'NAL',
        '19', 1, 4100, 6900, 0.52, 1, '',
        'Agua, lauril éter sulfato de sodio, cocamidopropil betaína, glicerina, cloruro de sodio, '
        'fragancia, ácido cítrico, metilisotiazolinona, colorante.', 'PF'),
       (1, 'FB-002', 'DESINFECTANTE LAVANDA X 1 L', '7701234500127', 'ASEO', 'CONS', 'NAL', '19',
        1, 3300, 5900, 1.05, 1, 'Almacenar en lugar fresco, lejos de la luz solar',
        'Agua, cloruro de benzalconio, tensoactivo no iónico, fragancia de lavanda, colorante.',
        'PF');

INSERT IGNORE INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad)
VALUES (1, 'FB-001', 0, 'AS-002', 0.250), (1, 'FB-001', 0, 'AS-004', 0.100),
       (1, 'FB-002', 0, 'AS-002', 0.600);

INSERT IGNORE INTO mae_prod_famp1 (id, empresa, fam, titulo, lineas, tipo)
VALUES (1, 1, 'ASEO', 'Presentación', 1, 'C'), (2, 1, 'ASEO', 'Etiqueta del cliente', 1, 'K'),
       (3, 1, 'ASEO', 'Observaciones', 3, 'T');

SET @produccion_anio = YEAR(CURDATE());
SET @produccion_mes = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SET @produccion_sql = CONCAT(
  'INSERT INTO movinv_cab_', @produccion_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_ctrl_ven,',
  ' cab_comenta, cab_leg_tip, crea_usuario, crea_fecha) VALUES',
  ' (9101, 1, ''OP'', ''1'', CURDATE(), ''08:00:00'', 80234561, ''Activo'', CURDATE() + INTERVAL 3 DAY,',
  '  ''Reposición de inventario de aseo'', '''', ''demo'', NOW()),',
  ' (9102, 1, ''OP'', ''2'', ?, ''08:30:00'', 80234561, ''Anulado'', ?, ''Pedido cancelado'', '''',',
  '  ''demo'', NOW()),',
  ' (9103, 1, ''EP'', ''1'', CURDATE(), ''16:00:00'', 80234561, ''Activo'', NULL,',
  '  ''Producción del día'', ''pf2'', ''demo'', NOW())');
PREPARE produccion_st FROM @produccion_sql;
EXECUTE produccion_st USING @produccion_mes, @produccion_mes;
DEALLOCATE PREPARE produccion_st;

SET @produccion_sql = CONCAT(
  'INSERT INTO movinv_det_', @produccion_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_comenta,',
  ' crea_usuario, crea_fecha) VALUES',
  ' (9101, 9101, ''FB-001'', 0, 40, 0, 0, ''Envase transparente'', ''demo'', NOW()),',
  ' (9102, 9101, ''FB-002'', 0, 24, 0, 0, '''', ''demo'', NOW()),',
  ' (9103, 9102, ''FB-001'', 0, 10, 0, 0, '''', ''demo'', NOW()),',
  ' (9104, 9103, ''FB-001'', 1, 6, 4100, 24600, '''', ''demo'', NOW()),',
  ' (9105, 9103, ''FB-002'', 1, 3, 3300, 9900, '''', ''demo'', NOW())');
PREPARE produccion_st FROM @produccion_sql;
EXECUTE produccion_st;
DEALLOCATE PREPARE produccion_st;

SET @produccion_sql = CONCAT(
  'INSERT INTO movinv_odp_', @produccion_anio,
  ' (cab_id, det_id, odp_suc, odp_nom, odp_ped) VALUES',
  ' (9101, 9101, ''BOGOT'', ''JUAN CARLOS RAMÍREZ'', ''PD-118''),',
  ' (9101, 9102, ''BOGOT'', ''JUAN CARLOS RAMÍREZ'', ''PD-121''),',
  ' (9102, 9103, ''BOGOT'', '''', '''')');
PREPARE produccion_st FROM @produccion_sql;
EXECUTE produccion_st;
DEALLOCATE PREPARE produccion_st;

-- The entry's lots, and the order line's production details.
SET @produccion_sql = CONCAT(
  'INSERT INTO movinv_lot_', @produccion_anio,
  ' (cab_id, det_id, lot_lote, lot_cantidad, lot_fecprod, lot_fecven, lot_famp1_id,',
  ' lot_famp1_texto, lot_famp1_check, lot_famp1_combo) VALUES',
  ' (9103, 9104, CONCAT(''L'', DATE_FORMAT(CURDATE(), ''%y%m%d''), ''-1''), 6, CURDATE(),',
  '  CURDATE() + INTERVAL 1 YEAR, 0, '''', 0, ''''),',
  ' (9103, 9105, CONCAT(''L'', DATE_FORMAT(CURDATE(), ''%y%m%d''), ''-2''), 3, CURDATE(),',
  '  CURDATE() + INTERVAL 6 MONTH, 0, '''', 0, ''''),',
  ' (9101, 9101, '''', 0, NULL, NULL, 1, '''', 0, ''Envase PET 500 ml''),',
  ' (9101, 9101, '''', 0, NULL, NULL, 2, '''', 1, ''''),',
  ' (9101, 9101, '''', 0, NULL, NULL, 3, ''Etiqueta con el logo del cliente'', 0, '''')');
PREPARE produccion_st FROM @produccion_sql;
EXECUTE produccion_st;
DEALLOCATE PREPARE produccion_st;

-- Where the first order goes when it is ready.
SET @produccion_sql = CONCAT(
  'INSERT INTO movinv_ent_', @produccion_anio,
  ' (cab_id, ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, ena_fec, ena_hor, ena_com) VALUES',
  ' (9101, ''TRANSPORTES LA SABANA'', ''JUAN CARLOS PÉREZ'', ''CRA 7 No. 32-16'', ''3157894561'',',
  '  ''BOGOTÁ'', DATE_FORMAT(CURDATE() + INTERVAL 3 DAY, ''%Y-%m-%d''), ''09:00'',',
  '  ''Entregar en la bodega principal'')');
PREPARE produccion_st FROM @produccion_sql;
EXECUTE produccion_st;
DEALLOCATE PREPARE produccion_st;
