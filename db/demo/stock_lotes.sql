-- Products kept by lot and by serial, and a kit of two of them, for the lot
-- and serial dialogs and the kit form: gloves and alcohol by lot, a pressure
-- washer by serial, the first-aid kit made of both lot products; their entry
-- into warehouse 1 this year (lots with their dates, serials with their
-- brand) and one kit already filled.
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_tipoprod, art_fam,
                                  art_gru, art_sub, art_iva, art_controlex, art_lote, art_serie,
                                  art_costo, art_pre_vta1, art_tope_desc)
VALUES (1, 'LS-001', 'GUANTE DE NITRILO TALLA M X 100', '7701234500301', 'PT', 'ASEO', 'DOTA',
        'NAL', '19', 1, 1, 0, 18000, 25900, 10),
       (1, 'LS-002', 'ALCOHOL ANTISÉPTICO X 700 ML', '7701234500318', 'PT', 'ASEO', 'CONS', 'NAL',
        '19', 1, 1, 0, 6500, 9900, 10),
       (1, 'LS-003', 'HIDROLAVADORA INDUSTRIAL 1800 W', '', 'PT', 'ASEO', 'DOTA', 'IMP', '19', 1, 0,
        1, 890000, 1290000, 5),
       (1, 'LS-010', 'KIT DE PRIMEROS AUXILIOS', '', 'KT', 'ASEO', 'DOTA', 'NAL', '19', 0, 0, 0, 0,
        0, 0);
INSERT IGNORE INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad)
VALUES (1, 'LS-010', 'LS-001', 2), (1, 'LS-010', 'LS-002', 1);

SET @lotes_anio = YEAR(CURDATE());
SET @lotes_sql = CONCAT(
  'INSERT INTO movinv_cab_', @lotes_anio,
  ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_comenta,',
  '  crea_usuario, crea_fecha)',
  ' SELECT 1, ''EA'', CAST(IFNULL(MAX(CAST(cab_num AS UNSIGNED)), 0) + 1 AS CHAR),',
  '        MAKEDATE(?, 1), ''09:00:00'', 0, ''Activo'', ''BOGOT'', ''DOTACIÓN POR LOTES Y SERIES'',',
  '        ''demo'', NOW() FROM movinv_cab_', @lotes_anio, ' WHERE empresa = 1 AND cab_tip = ''EA''');
PREPARE lotes_st FROM @lotes_sql;
EXECUTE lotes_st USING @lotes_anio;
DEALLOCATE PREPARE lotes_st;
SET @lotes_cab = LAST_INSERT_ID();

-- One line per product, then its lots or serials.
SET @lotes_sql = CONCAT(
  'INSERT INTO movinv_det_', @lotes_anio,
  ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total)',
  ' SELECT ?, art_codigo, 1, ?, art_costo, ? * art_costo FROM mae_productos',
  '  WHERE empresa = 1 AND art_codigo = ?');
PREPARE lotes_st FROM @lotes_sql;
SET @lotes_cant = 50, @lotes_cod = 'LS-001';
EXECUTE lotes_st USING @lotes_cab, @lotes_cant, @lotes_cant, @lotes_cod;
SET @lotes_det1 = LAST_INSERT_ID();
SET @lotes_cant = 24, @lotes_cod = 'LS-002';
EXECUTE lotes_st USING @lotes_cab, @lotes_cant, @lotes_cant, @lotes_cod;
SET @lotes_det2 = LAST_INSERT_ID();
SET @lotes_cant = 2, @lotes_cod = 'LS-003';
EXECUTE lotes_st USING @lotes_cab, @lotes_cant, @lotes_cant, @lotes_cod;
SET @lotes_det3 = LAST_INSERT_ID();
DEALLOCATE PREPARE lotes_st;

SET @lotes_sql = CONCAT(
  'INSERT INTO movinv_lot_', @lotes_anio,
  ' (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, lot_cantidad) VALUES',
  ' (?, ?, ''GN-2401'', MAKEDATE(?, 1), MAKEDATE(? + 2, 1), 30),',
  ' (?, ?, ''GN-2402'', MAKEDATE(?, 1), MAKEDATE(? + 2, 180), 20),',
  ' (?, ?, ''AA-0077'', MAKEDATE(?, 1), MAKEDATE(? + 1, 90), 24)');
PREPARE lotes_st FROM @lotes_sql;
EXECUTE lotes_st USING @lotes_cab, @lotes_det1, @lotes_anio, @lotes_anio, @lotes_cab, @lotes_det1,
                       @lotes_anio, @lotes_anio, @lotes_cab, @lotes_det2, @lotes_anio, @lotes_anio;
DEALLOCATE PREPARE lotes_st;

SET @lotes_sql = CONCAT(
  'INSERT INTO movinv_ser_', @lotes_anio,
  ' (cab_id, det_id, ser_serie, ser_marca, ser_color, ser_anof, ser_anom) VALUES',
  ' (?, ?, ''HL18-000101'', ''HIDROTEC'', ''AMARILLO'', ?, ?),',
  ' (?, ?, ''HL18-000102'', ''HIDROTEC'', ''AMARILLO'', ?, ?)');
PREPARE lotes_st FROM @lotes_sql;
EXECUTE lotes_st USING @lotes_cab, @lotes_det3, @lotes_anio, @lotes_anio, @lotes_cab, @lotes_det3,
                       @lotes_anio, @lotes_anio;
DEALLOCATE PREPARE lotes_st;

-- Kit K-001 holds what one first-aid kit needs, from the first lots.
INSERT IGNORE INTO movinv_kit (empresa, codkit, numkit, bod, prod, lote, vence, cantidad)
VALUES (1, 'LS-010', 'K-001', 1, 'LS-001', 'GN-2401', MAKEDATE(YEAR(CURDATE()) + 2, 1), 2),
       (1, 'LS-010', 'K-001', 1, 'LS-002', 'AA-0077', MAKEDATE(YEAR(CURDATE()) + 1, 90), 1);
