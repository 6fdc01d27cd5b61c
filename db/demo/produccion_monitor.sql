-- The production monitor on the demo company: the plant's work-in-process
-- warehouse, the raw-material entry type the monitor asks for, the cleaning
-- family's production states in their colours (followed by "admin" and
-- "ana" but for quality control), a list parameter that filters its order
-- lines and carries their state, a glass cleaner made without lots, and
-- today's customer orders of the soaps and the cleaner, some of their lines
-- already on their way, with the raw materials of the formulas in lots in
-- the plant's raw-material warehouse (produccion_entradas.sql). Written once with the rest of the demo; the
-- counters go past the numbers used here.
INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes, bodPP,
                                crea_usuario, crea_fecha)
VALUES (1, 22, 'PLANTA - PRODUCTO EN PROCESO', 1, 1, 1, 'demo', NOW());

-- The entry type carries the raw-material flag as the monitor asks; its code
-- sorts after the issue type SP, since the batch-plant import issues raw
-- materials with the company's first type by code with that flag.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_sdp,
                                     com_inv_tip_doc, com_controla, com_prox)
VALUES (1, 'TM', 'ENTRADA DE MATERIAS PRIMAS', 1, 1, 'Entrada', 1, 1);

-- States of ASEO (colours 0x00BBGGRR): the master's two and three more.
INSERT IGNORE INTO mae_produccion_estados (empresa, estp_cod, estp_nom)
VALUES (1, 4, 'LLENADO Y TAPADO'), (1, 5, 'CONTROL DE CALIDAD');
INSERT IGNORE INTO mae_produccion_estadosfam (empresa, estpf_cod, estpf_fam)
VALUES (1, 4, 'ASEO'), (1, 5, 'ASEO');
UPDATE mae_produccion_estados SET estp_col = 12639424, estp_col_font = 0, estp_inout = 1
 WHERE empresa = 1 AND estp_cod = 1 AND estp_col = 16777215;
UPDATE mae_produccion_estados SET estp_col = 16764057, estp_col_font = 0
 WHERE empresa = 1 AND estp_cod = 2 AND estp_col = 16777215;
UPDATE mae_produccion_estados SET estp_col = 10025880, estp_col_font = 0
 WHERE empresa = 1 AND estp_cod = 4 AND estp_col = 16777215;
UPDATE mae_produccion_estados SET estp_col = 8421631, estp_col_font = 16777215
 WHERE empresa = 1 AND estp_cod = 5 AND estp_col = 16777215;
INSERT IGNORE INTO mae_produccion_estadosusr (estpf_cod, estpf_usr)
VALUES (1, 'admin'), (2, 'admin'), (4, 'admin'), (1, 'ana'), (2, 'ana'), (4, 'ana');

INSERT IGNORE INTO mae_prod_famp1 (id, empresa, fam, titulo, lineas, tipo, habilita, filtrar,
                                   opciones, estprod)
VALUES (11, 1, 'ASEO', 'Envase', 1, 'C', 1, 1, 'Galón,Litro,500 ml', 1);

-- A glass cleaner made without lots ("Ctrl MP" 0): the monitor shares its
-- materials among the marked lines of its kind by their weight.
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, art_gru,
                           art_sub, art_iva, art_controlex, art_costo, art_pre_vta1, art_peso,
                           art_lote, art_tipoprod)
VALUES (1, 'FB-003', 'LIMPIAVIDRIOS X 500 ML', '7701234500134', 'ASEO', 'CONS', 'NAL', '19', 0,
        2500, 4900, 0.55, 0, 'PF');
INSERT IGNORE INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad)
VALUES (1, 'FB-003', 0, 'AS-002', 0.100);

SET @monitor_anio = YEAR(CURDATE());
SET @monitor_ayer = GREATEST(MAKEDATE(@monitor_anio, 1), CURDATE() - INTERVAL 1 DAY);

-- Orders PD 20 (yesterday), 21 and 22 (today).
SET @monitor_sql = CONCAT(
  'INSERT INTO movinv_cab_', @monitor_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_ven,',
  '  cab_comenta, crea_usuario, crea_fecha) VALUES',
  ' (9501, 1, ''PD'', ''20'', ?, ''15:20:00'', 900321457, ''Activo'', ''BOGOT'', 80234561,',
  '  ''Reposición para las sedes del norte'', ''demo'', NOW()),',
  ' (9502, 1, ''PD'', ''21'', CURDATE(), ''08:10:00'', 830114562, ''Activo'', ''BOGOT'', 80234561,',
  '  ''Marcar cada caja con el nombre del cliente'', ''demo'', NOW()),',
  ' (9503, 1, ''PD'', ''22'', CURDATE(), ''09:40:00'', 901245873, ''Activo'', ''BOGOT'', 80234561,',
  '  '''', ''demo'', NOW())');
PREPARE monitor_st FROM @monitor_sql;
EXECUTE monitor_st USING @monitor_ayer;
DEALLOCATE PREPARE monitor_st;

SET @monitor_sql = CONCAT(
  'INSERT INTO movinv_det_', @monitor_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, crea_usuario,',
  ' crea_fecha) VALUES (9501, 9501, ''FB-001'', 1, 48, 6900, 331200, ''demo'', NOW()),',
  ' (9502, 9501, ''FB-002'', 1, 24, 5900, 141600, ''demo'', NOW()),',
  ' (9503, 9502, ''FB-001'', 1, 12, 6900, 82800, ''demo'', NOW()),',
  ' (9504, 9502, ''FB-002'', 1, 36, 5900, 212400, ''demo'', NOW()),',
  ' (9505, 9503, ''FB-001'', 1, 60, 6900, 414000, ''demo'', NOW()),',
  ' (9506, 9503, ''FB-002'', 1, 10, 5900, 59000, ''demo'', NOW()),',
  ' (9507, 9503, ''FB-003'', 1, 24, 4900, 117600, ''demo'', NOW())');
PREPARE monitor_st FROM @monitor_sql;
EXECUTE monitor_st;
DEALLOCATE PREPARE monitor_st;

SET @monitor_sql = CONCAT(
  'INSERT INTO movinv_ent_', @monitor_anio,
  ' (cab_id, ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, ena_fec, ena_hor, ena_com) VALUES',
  ' (9501, ''Distribuidora El Porvenir'', ''Marta Ríos'', ''Calle 72 # 10-34'', ''6015551010'',',
  '  ''Bogotá'', DATE_FORMAT(CURDATE() + INTERVAL 2 DAY, ''%Y/%m/%d''), ''10:00'', ''''),',
  ' (9502, ''Panadería La Espiga'', ''Luis Peña'', ''Cra 15 # 80-12'', ''6016202020'',',
  '  ''Bogotá'', DATE_FORMAT(CURDATE() + INTERVAL 3 DAY, ''%Y/%m/%d''), ''08:00'', ''Portería'')');
PREPARE monitor_st FROM @monitor_sql;
EXECUTE monitor_st;
DEALLOCATE PREPARE monitor_st;

-- The lines' containers (the list parameter 11).
SET @monitor_sql = CONCAT(
  'INSERT INTO movinv_lot_', @monitor_anio,
  ' (cab_id, det_id, lot_famp1_id, lot_famp1_combo) VALUES',
  ' (9501, 9501, 11, ''500 ml''), (9501, 9502, 11, ''Litro''), (9502, 9503, 11, ''500 ml''),',
  ' (9502, 9504, 11, ''Galón''), (9503, 9505, 11, ''500 ml''), (9503, 9506, 11, ''Litro''),',
  ' (9503, 9507, 11, ''500 ml'')');
PREPARE monitor_st FROM @monitor_sql;
EXECUTE monitor_st;
DEALLOCATE PREPARE monitor_st;

UPDATE mae_comprobantes SET com_prox = GREATEST(com_prox, 23) WHERE empresa = 1 AND com_cod = 'PD';

-- Where the lines are: PD 20's in filling and in quality control, PD 21's
-- first one being prepared; the rest not yet in production.
INSERT INTO movinv_fab_estados (estp_ano, estp_id_det, estp_est_ant, estp_est_act, estp_comenta,
                                estp_usuario)
VALUES (@monitor_anio, 9501, 0, 1, 'Inicio de producción', 'admin'),
       (@monitor_anio, 9501, 1, 4, '', 'admin'),
       (@monitor_anio, 9502, 0, 1, 'Inicio de producción', 'admin'),
       (@monitor_anio, 9502, 1, 5, '', 'admin'),
       (@monitor_anio, 9503, 0, 1, 'Inicio de producción', 'ana');

-- The raw materials in lots, taken in today by their own entry.
SELECT com_prox INTO @monitor_num FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'TM';
SET @monitor_sql = CONCAT(
  'INSERT INTO movinv_cab_', @monitor_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_comenta,',
  ' crea_usuario, crea_fecha) VALUES',
  ' (9511, 1, ''TM'', ?, CURDATE(), ''07:30:00'', 80234561, ''Activo'',',
  '  ''Materias primas por lotes'', ''demo'', NOW())');
PREPARE monitor_st FROM @monitor_sql;
EXECUTE monitor_st USING @monitor_num;
DEALLOCATE PREPARE monitor_st;
SET @monitor_sql = CONCAT(
  'INSERT INTO movinv_det_', @monitor_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, crea_usuario,',
  ' crea_fecha) VALUES (9511, 9511, ''AS-002'', 20, 40, 3500, 140000, ''demo'', NOW()),',
  ' (9512, 9511, ''AS-004'', 20, 15, 1800, 27000, ''demo'', NOW())');
PREPARE monitor_st FROM @monitor_sql;
EXECUTE monitor_st;
DEALLOCATE PREPARE monitor_st;
SET @monitor_sql = CONCAT(
  'INSERT INTO movinv_lot_', @monitor_anio,
  ' (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, lot_cantidad) VALUES',
  ' (9511, 9511, ''LM-0412'', CURDATE(), CURDATE() + INTERVAL 6 MONTH, 25),',
  ' (9511, 9511, ''LM-0398'', CURDATE(), CURDATE() + INTERVAL 3 MONTH, 15),',
  ' (9511, 9512, ''BB-1107'', CURDATE(), CURDATE() + INTERVAL 1 YEAR, 15)');
PREPARE monitor_st FROM @monitor_sql;
EXECUTE monitor_st;
DEALLOCATE PREPARE monitor_st;
UPDATE mae_comprobantes SET com_prox = com_prox + 1
 WHERE empresa = 1 AND com_cod = 'TM' AND com_prox = @monitor_num;

-- The soaps in process in lots in the plant's work-in-process warehouse,
-- taken in by their own entry: what the monitor's lines kept by lots take
-- on their way (the user types in "Cant Real" what each lot gives).
SELECT com_prox INTO @monitor_num FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'TM';
SET @monitor_sql = CONCAT(
  'INSERT INTO movinv_cab_', @monitor_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_comenta,',
  ' crea_usuario, crea_fecha) VALUES',
  ' (9513, 1, ''TM'', ?, CURDATE(), ''07:40:00'', 80234561, ''Activo'',',
  '  ''Producto en proceso por lotes'', ''demo'', NOW())');
PREPARE monitor_st FROM @monitor_sql;
EXECUTE monitor_st USING @monitor_num;
DEALLOCATE PREPARE monitor_st;
SET @monitor_sql = CONCAT(
  'INSERT INTO movinv_det_', @monitor_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, crea_usuario,',
  ' crea_fecha) VALUES (9515, 9513, ''FB-001'', 22, 82, 2800, 229600, ''demo'', NOW()),',
  ' (9516, 9513, ''FB-002'', 22, 30, 2500, 75000, ''demo'', NOW())');
PREPARE monitor_st FROM @monitor_sql;
EXECUTE monitor_st;
DEALLOCATE PREPARE monitor_st;
SET @monitor_sql = CONCAT(
  'INSERT INTO movinv_lot_', @monitor_anio,
  ' (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, lot_cantidad) VALUES',
  ' (9513, 9515, ''PP-0502'', CURDATE(), CURDATE() + INTERVAL 2 MONTH, 12),',
  ' (9513, 9515, ''PP-0503'', CURDATE(), CURDATE() + INTERVAL 3 MONTH, 70),',
  ' (9513, 9516, ''PP-0501'', CURDATE(), CURDATE() + INTERVAL 3 MONTH, 30)');
PREPARE monitor_st FROM @monitor_sql;
EXECUTE monitor_st;
DEALLOCATE PREPARE monitor_st;
UPDATE mae_comprobantes SET com_prox = com_prox + 1
 WHERE empresa = 1 AND com_cod = 'TM' AND com_prox = @monitor_num;
