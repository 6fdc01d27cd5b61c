-- The raw-material transformation on the demo company: the cleaning family's
-- work-in-process and raw-material accounts, the soaps' shelf life, a group of
-- bulk raw materials (glycerine and lavender fragrance) and their lots in the
-- plant's raw-material warehouse (produccion_entradas.sql), taken in by their
-- own entry, so both soaps can be made from them from the production monitor
-- ("Producción y Fabricación", the monitor, then its raw-material button) and
-- their labels printed. Written once with the rest of the demo; the counters
-- go past the numbers used here.
UPDATE mae_prod_fam SET puc_fab_mp = '140505' WHERE empresa = 1 AND cod = 'ASEO' AND puc_fab_mp = '';
UPDATE mae_prod_fam SET puc_fab_pp = '141005' WHERE empresa = 1 AND cod = 'ASEO' AND puc_fab_pp = '';
UPDATE mae_productos SET art_durap = 365
 WHERE empresa = 1 AND art_codigo IN ('FB-001', 'FB-002') AND art_durap = 0;

INSERT IGNORE INTO mae_prod_gru (empresa, cod, nombre)
VALUES (1, 'MPAS', 'MATERIAS PRIMAS DE ASEO');
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub,
                                  art_iva, art_controlex, art_lote, art_presentacion, art_costo,
                                  art_tipoprod)
VALUES (1, 'MP-GLI', 'GLICERINA USP', 'ASEO', 'MPAS', 'NAL', '19', 1, 1, 'KILO', 9800, 'MP'),
       (1, 'MP-FRA', 'FRAGANCIA DE LAVANDA', 'ASEO', 'MPAS', 'IMP', '19', 1, 1, 'KILO', 42000,
        'MP');

SET @transf_anio = YEAR(CURDATE());
SELECT com_prox INTO @transf_num FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'TM';
SET @transf_sql = CONCAT(
  'INSERT INTO movinv_cab_', @transf_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_comenta,',
  ' crea_usuario, crea_fecha) VALUES',
  ' (9521, 1, ''TM'', ?, CURDATE(), ''07:45:00'', 80234561, ''Activo'',',
  '  ''Materias primas a granel para transformación'', ''demo'', NOW())');
PREPARE transf_st FROM @transf_sql;
EXECUTE transf_st USING @transf_num;
DEALLOCATE PREPARE transf_st;
SET @transf_sql = CONCAT(
  'INSERT INTO movinv_det_', @transf_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_lot,',
  ' crea_usuario, crea_fecha) VALUES',
  ' (9521, 9521, ''MP-GLI'', 20, 50, 9800, 490000, 1, ''demo'', NOW()),',
  ' (9522, 9521, ''MP-FRA'', 20, 8, 42000, 336000, 1, ''demo'', NOW())');
PREPARE transf_st FROM @transf_sql;
EXECUTE transf_st;
DEALLOCATE PREPARE transf_st;
SET @transf_sql = CONCAT(
  'INSERT INTO movinv_lot_', @transf_anio,
  ' (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, lot_cantidad) VALUES',
  ' (9521, 9521, ''GL-2201'', CURDATE(), CURDATE() + INTERVAL 4 MONTH, 30),',
  ' (9521, 9521, ''GL-2188'', CURDATE(), CURDATE() + INTERVAL 2 MONTH, 20),',
  ' (9521, 9522, ''FL-0907'', CURDATE(), CURDATE() + INTERVAL 1 YEAR, 8)');
PREPARE transf_st FROM @transf_sql;
EXECUTE transf_st;
DEALLOCATE PREPARE transf_st;
UPDATE mae_comprobantes SET com_prox = com_prox + 1
 WHERE empresa = 1 AND com_cod = 'TM' AND com_prox = @transf_num;
