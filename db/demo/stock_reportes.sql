-- What the inventory reports show on the demo company: a provisional
-- warehouse, three products with stock limits (coffee below its minimum,
-- sunflower oil above its maximum, cloths within theirs), their entry this
-- year with the oil's lots expiring within two months in two warehouses, and
-- a line of the provisional warehouse already legalised.
INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes, crea_usuario,
                                crea_fecha)
VALUES (1, 5, 'BODEGA PROVISIONAL', 1, 1, 'demo', NOW());

INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_tipoprod,
                                  art_fam, art_gru, art_sub, art_presentacion, art_iva,
                                  art_controlex, art_lote, art_serie, art_costo, art_pre_vta1,
                                  art_pre_vta2, art_can_min, art_can_max)
VALUES (1, 'IR-001', 'CAFÉ MOLIDO X 500 G', '', 'PT', 'ASEO', 'CONS', 'NAL', 'BOLSA', '19', 1, 0,
        0, 9500, 14900, 13900, 40, 0),
       (1, 'IR-002', 'ACEITE DE GIRASOL X 1 L', '', 'PT', 'ASEO', 'CONS', 'NAL', 'BOTELLA', '19',
        1, 1, 0, 12000, 17500, 16900, 0, 20),
       (1, 'IR-003', 'PAÑO DE LIMPIEZA X 10', '', 'PT', 'ASEO', 'DOTA', 'NAL', 'PAQUETE', '19', 1,
        0, 0, 4200, 6900, 0, 5, 15);

SET @irep_anio = YEAR(CURDATE());
-- Twenty days ago, never before January 1 (the year's tables).
SET @irep_fecha = GREATEST(MAKEDATE(@irep_anio, 1), CURDATE() - INTERVAL 20 DAY);
SET @irep_sql = CONCAT(
  'INSERT INTO movinv_cab_', @irep_anio,
  ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_comenta,',
  '  crea_usuario, crea_fecha)',
  ' SELECT 1, ''EA'', CAST(IFNULL(MAX(CAST(cab_num AS UNSIGNED)), 0) + 1 AS CHAR), ?,',
  '        ''10:00:00'', 0, ''Activo'', ''BOGOT'', ''SURTIDO DE CAFETERÍA Y ASEO'', ''demo'', NOW()',
  '   FROM movinv_cab_', @irep_anio, ' WHERE empresa = 1 AND cab_tip = ''EA''');
PREPARE irep_st FROM @irep_sql;
EXECUTE irep_st USING @irep_fecha;
DEALLOCATE PREPARE irep_st;
SET @irep_cab = LAST_INSERT_ID();

SET @irep_sql = CONCAT(
  'INSERT INTO movinv_det_', @irep_anio,
  ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_lot, det_cantidad_leg,',
  '  det_com_leg, det_num_leg)',
  ' SELECT ?, art_codigo, ?, ?, art_costo, ? * art_costo, art_lote, ?, ?, ? FROM mae_productos',
  '  WHERE empresa = 1 AND art_codigo = ?');
PREPARE irep_st FROM @irep_sql;
SET @irep_bod = 1, @irep_cant = 25, @irep_leg = 0, @irep_tleg = '', @irep_nleg = '',
    @irep_cod = 'IR-001';
EXECUTE irep_st USING @irep_cab, @irep_bod, @irep_cant, @irep_cant, @irep_leg, @irep_tleg,
                      @irep_nleg, @irep_cod;
SET @irep_cant = 30, @irep_cod = 'IR-002';
EXECUTE irep_st USING @irep_cab, @irep_bod, @irep_cant, @irep_cant, @irep_leg, @irep_tleg,
                      @irep_nleg, @irep_cod;
SET @irep_det1 = LAST_INSERT_ID();
SET @irep_cant = 12, @irep_cod = 'IR-003';
EXECUTE irep_st USING @irep_cab, @irep_bod, @irep_cant, @irep_cant, @irep_leg, @irep_tleg,
                      @irep_nleg, @irep_cod;
SET @irep_bod = 5, @irep_cant = 8, @irep_cod = 'IR-002';
EXECUTE irep_st USING @irep_cab, @irep_bod, @irep_cant, @irep_cant, @irep_leg, @irep_tleg,
                      @irep_nleg, @irep_cod;
SET @irep_det2 = LAST_INSERT_ID();
-- The provisional warehouse's cloths, legalised whole by entry LEG-0001.
SET @irep_cant = 6, @irep_leg = 6, @irep_tleg = 'EA', @irep_nleg = 'LEG-0001',
    @irep_cod = 'IR-003';
EXECUTE irep_st USING @irep_cab, @irep_bod, @irep_cant, @irep_cant, @irep_leg, @irep_tleg,
                      @irep_nleg, @irep_cod;
DEALLOCATE PREPARE irep_st;

SET @irep_vence1 = CURDATE() + INTERVAL 45 DAY, @irep_vence2 = CURDATE() + INTERVAL 30 DAY;
SET @irep_sql = CONCAT(
  'INSERT INTO movinv_lot_', @irep_anio,
  ' (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, lot_cantidad) VALUES',
  ' (?, ?, ''AG-2611'', ?, ?, 30), (?, ?, ''AG-2612'', ?, ?, 8)');
PREPARE irep_st FROM @irep_sql;
EXECUTE irep_st USING @irep_cab, @irep_det1, @irep_fecha, @irep_vence1, @irep_cab, @irep_det2,
                      @irep_fecha, @irep_vence2;
DEALLOCATE PREPARE irep_st;
