-- What the serial and production reports show on the demo company: two
-- delivery motorcycles entered by serial with their vehicle data twenty days
-- ago (never before January 1, the year's tables), one of them delivered ten
-- days ago by a voucher type of its own, and the raw materials today's
-- production took out of the main warehouse by a production-exit voucher
-- (the production entry of the same day is produccion.sql's). The production
-- entry offers the production-exit types by name and chooses the first: the
-- consumption of raw materials comes before the monitor's raw-material entry
-- (produccion_monitor.sql), which carries the same flag.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_sdp,
                                     com_inv_tip_doc, com_controla, com_prox)
VALUES (1, 'SP', 'CONSUMO DE MATERIAS PRIMAS', 1, 1, 'Salida', 1, 2),
       (1, 'SV', 'ENTREGA DE VEHÍCULOS', 1, 0, 'Salida', 1, 2);

INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_tipoprod,
                                  art_fam, art_gru, art_sub, art_presentacion, art_iva,
                                  art_controlex, art_lote, art_serie, art_costo, art_pre_vta1)
VALUES (1, 'IR-004', 'MOTOCICLETA DE REPARTO 150 CC CON BAÚL', '', 'PT', 'ASEO', 'DOTA', 'NAL',
        'UNIDAD', '19', 1, 0, 1, 6800000, 8900000);

SET @iser_anio = YEAR(CURDATE());
SET @iser_sql = CONCAT(
  'INSERT INTO movinv_cab_', @iser_anio,
  ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_comenta,',
  '  crea_usuario, crea_fecha)',
  ' SELECT 1, ?, CAST(IFNULL(MAX(CAST(cab_num AS UNSIGNED)), 0) + 1 AS CHAR), ?, ''10:00:00'', 0,',
  '        ''Activo'', ''BOGOT'', ?, ''demo'', NOW()',
  '   FROM movinv_cab_', @iser_anio, ' WHERE empresa = 1 AND cab_tip = ?');
PREPARE iser_cab FROM @iser_sql;
SET @iser_sql = CONCAT(
  'INSERT INTO movinv_det_', @iser_anio,
  ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total)',
  ' SELECT ?, art_codigo, 1, ?, art_costo, ? * art_costo FROM mae_productos',
  '  WHERE empresa = 1 AND art_codigo = ?');
PREPARE iser_det FROM @iser_sql;
SET @iser_sql = CONCAT(
  'INSERT INTO movinv_ser_', @iser_anio,
  ' (cab_id, det_id, ser_serie, ser_marca, ser_motor, ser_chasis, ser_color, ser_anof, ser_anom)',
  ' VALUES (?, ?, ?, ''ANDINA MOTOS'', ?, ?, ?, ?, ?)');
PREPARE iser_ser FROM @iser_sql;

-- The entry: both motorcycles with their serials.
SET @iser_tip = 'EA', @iser_fec = GREATEST(MAKEDATE(@iser_anio, 1), CURDATE() - INTERVAL 20 DAY),
    @iser_com = 'MOTOCICLETAS DE REPARTO';
EXECUTE iser_cab USING @iser_tip, @iser_fec, @iser_com, @iser_tip;
SET @iser_cab = LAST_INSERT_ID();
SET @iser_cant = 2, @iser_cod = 'IR-004';
EXECUTE iser_det USING @iser_cab, @iser_cant, @iser_cant, @iser_cod;
SET @iser_det = LAST_INSERT_ID();
SET @iser_serie = '9FSMT150K00000101', @iser_motor = 'MT150-0101', @iser_chasis = 'CH150-0101',
    @iser_color = 'ROJO', @iser_anof = @iser_anio - 1, @iser_anom = @iser_anio;
EXECUTE iser_ser USING @iser_cab, @iser_det, @iser_serie, @iser_motor, @iser_chasis, @iser_color,
                       @iser_anof, @iser_anom;
SET @iser_serie = '9FSMT150K00000102', @iser_motor = 'MT150-0102', @iser_chasis = 'CH150-0102',
    @iser_color = 'NEGRO';
EXECUTE iser_ser USING @iser_cab, @iser_det, @iser_serie, @iser_motor, @iser_chasis, @iser_color,
                       @iser_anof, @iser_anom;

-- The delivery of the second one.
SET @iser_tip = 'SV', @iser_fec = GREATEST(MAKEDATE(@iser_anio, 1), CURDATE() - INTERVAL 10 DAY),
    @iser_com = 'ENTREGA A MENSAJERÍA';
EXECUTE iser_cab USING @iser_tip, @iser_fec, @iser_com, @iser_tip;
SET @iser_cab = LAST_INSERT_ID();
SET @iser_cant = -1;
EXECUTE iser_det USING @iser_cab, @iser_cant, @iser_cant, @iser_cod;
SET @iser_det = LAST_INSERT_ID();
EXECUTE iser_ser USING @iser_cab, @iser_det, @iser_serie, @iser_motor, @iser_chasis, @iser_color,
                       @iser_anof, @iser_anom;

-- Today's consumption of raw materials.
SET @iser_tip = 'SP', @iser_fec = CURDATE(), @iser_com = 'CONSUMO DE LA ORDEN DE PRODUCCIÓN 1';
EXECUTE iser_cab USING @iser_tip, @iser_fec, @iser_com, @iser_tip;
SET @iser_cab = LAST_INSERT_ID();
SET @iser_cant = -12.5, @iser_cod = 'AS-002';
EXECUTE iser_det USING @iser_cab, @iser_cant, @iser_cant, @iser_cod;
SET @iser_cant = -4, @iser_cod = 'AS-004';
EXECUTE iser_det USING @iser_cab, @iser_cant, @iser_cant, @iser_cod;

DEALLOCATE PREPARE iser_cab;
DEALLOCATE PREPARE iser_det;
DEALLOCATE PREPARE iser_ser;
