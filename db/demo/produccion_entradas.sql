-- The production entry on the demo company: the plant's raw-material and
-- finished-goods warehouses, the raw materials of the soaps' formulas in
-- stock there (taken in by a warehouse entry, numbered by its counter), so the
-- demo's order of both soaps (produccion.sql) can be legalised from
-- "Producción y Fabricación".
-- The production entry offers every warehouse by name for the finished goods
-- and chooses the first when an order is chosen: the finished-goods
-- warehouse's name puts it first, as a plant names its warehouses so.
-- Written once with the rest of the demo; the counters go past the numbers
-- used here.
INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes, bodMP, bodPT,
                                crea_usuario, crea_fecha)
VALUES (1, 20, 'PLANTA - MATERIAS PRIMAS', 1, 1, 1, 0, 'demo', NOW()),
       (1, 21, 'BODEGA DE PRODUCTO TERMINADO', 1, 1, 0, 1, 'demo', NOW());

SET @entradas_anio = YEAR(CURDATE());

-- The raw materials: 60 cleaners at 3,500 and 20 bag packs at 1,800.
SELECT com_prox INTO @entradas_num FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'EA';
SET @entradas_sql = CONCAT(
  'INSERT INTO movinv_cab_', @entradas_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_comenta,',
  ' crea_usuario, crea_fecha) VALUES',
  ' (9951, 1, ''EA'', ?, CURDATE(), ''07:00:00'', 80234561, ''Activo'',',
  '  ''Materias primas para la planta'', ''demo'', NOW())');
PREPARE entradas_st FROM @entradas_sql;
EXECUTE entradas_st USING @entradas_num;
DEALLOCATE PREPARE entradas_st;

SET @entradas_sql = CONCAT(
  'INSERT INTO movinv_det_', @entradas_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, crea_usuario,',
  ' crea_fecha) VALUES (9951, 9951, ''AS-002'', 20, 60, 3500, 210000, ''demo'', NOW()),',
  ' (9952, 9951, ''AS-004'', 20, 20, 1800, 36000, ''demo'', NOW())');
PREPARE entradas_st FROM @entradas_sql;
EXECUTE entradas_st;
DEALLOCATE PREPARE entradas_st;

UPDATE mae_comprobantes SET com_prox = com_prox + 1
 WHERE empresa = 1 AND com_cod = 'EA' AND com_prox = @entradas_num;
