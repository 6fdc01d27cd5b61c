-- A product the demo company sells by measures: wallpaper cut to the
-- customer's walls, ordered by width, height and pieces through the order
-- capture's measures dialog; each piece counts at least half a metre each
-- way and half a square metre.
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, art_gru,
                           art_sub, art_iva, art_controlex, art_costo, art_pre_vta1, art_tope_desc,
                           art_sobremedidas, art_minimo_ancho, art_minimo_alto, art_minimo_m2)
VALUES (1, 'PA-010', 'PAPEL DE COLGADURA POR METRO CUADRADO', '7701234500110', 'PAPE', 'CONS',
        'NAL', '19', 0, 18000, 32000, 10, 1, 0.50, 0.50, 0.50);

-- The rolls it arrived with this year in warehouse 1, an entry numbered by
-- the entries' counter, which moves on.
SET @med_anio = YEAR(CURDATE());
SET @med_num = (SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'EA');
UPDATE mae_comprobantes SET com_prox = com_prox + 1 WHERE empresa = 1 AND com_cod = 'EA';
SET @med_sql = CONCAT(
  'INSERT INTO movinv_cab_', @med_anio,
  ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_comenta,',
  '  crea_usuario, crea_fecha)',
  ' VALUES (1, ''EA'', CAST(? AS CHAR), MAKEDATE(?, 1), ''09:00:00'', 0, ''Activo'', ''BOGOT'',',
  '         ''PAPEL DE COLGADURA'', ''demo'', NOW())');
PREPARE med_st FROM @med_sql;
EXECUTE med_st USING @med_num, @med_anio;
DEALLOCATE PREPARE med_st;
SET @med_entrada = LAST_INSERT_ID();
SET @med_sql = CONCAT(
  'INSERT INTO movinv_det_', @med_anio,
  ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total)',
  ' SELECT ?, art_codigo, 1, 60, art_costo, 60 * art_costo FROM mae_productos',
  '  WHERE empresa = 1 AND art_codigo = ''PA-010''');
PREPARE med_st FROM @med_sql;
EXECUTE med_st USING @med_entrada;
DEALLOCATE PREPARE med_st;
