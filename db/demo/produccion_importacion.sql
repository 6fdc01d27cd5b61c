-- The batch-plant import on the demo company: the concretes the plant's
-- workbook (remisiones_planta.xls, written by make_remisiones_planta.py)
-- names by their formula, in a family with its accounts, with the cement,
-- sand and gravel they are made of (sand and gravel weighed by the plant:
-- their import codes are the workbook's "Arena" and "Grava" columns), and the
-- mixer's extra time as the transport product. Written once with the rest of
-- the demo.
-- The concretes are made here and the cement, sand and gravel are bought to
-- make them: each family keeps its stock on its own inventory account, so
-- the production voucher moves raw materials into finished product.
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                            puc_tipo_inv)
VALUES (1, YEAR(CURDATE()), RPAD('1405', 20, '0'), RPAD('112', 20, '0'), 'MATERIAS PRIMAS', 'May',
        'Deb', 'Bal', 0),
       (1, YEAR(CURDATE()), RPAD('140505', 20, '0'), RPAD('1122', 20, '0'),
        'MATERIAS PRIMAS DE CONCRETO', 'Aux', 'Deb', 'Bal', 1),
       (1, YEAR(CURDATE()), RPAD('1430', 20, '0'), RPAD('112', 20, '0'), 'PRODUCTOS TERMINADOS',
        'May', 'Deb', 'Bal', 0),
       (1, YEAR(CURDATE()), RPAD('143005', 20, '0'), RPAD('1122', 20, '0'),
        'PRODUCTOS MANUFACTURADOS', 'Aux', 'Deb', 'Bal', 1);

INSERT IGNORE INTO mae_prod_fam (empresa, cod, nombre, puc_compra, puc_cdev, puc_ret_renta,
                                 puc_ret_iva, puc_ingreso, puc_vdev, puc_inv, puc_cos,
                                 puc_ant_renta, puc_ant_iva)
VALUES (1, 'CONC', 'CONCRETOS', '143005', '143005', '236540', '236705', '413595', '417505',
        '143005', '613595', '135515', '135517'),
       (1, 'MPCO', 'MATERIAS PRIMAS DE CONCRETO', '140505', '140505', '236540', '236705', '413595',
        '417505', '140505', '613595', '135515', '135517');

INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_ubicacion,
                                  art_fam, art_iva, art_controlex, art_costo, art_pre_vta1,
                                  art_transporte, art_tipoprod)
VALUES (1, 'CR-3000', 'CONCRETO 3000 PSI', '', 'CONCRETO', 'CONC', '19', 1, 310000, 420000, 0,
        'PF'),
       (1, 'CR-4000', 'CONCRETO 4000 PSI', '', 'CONCRETO', 'CONC', '19', 1, 345000, 465000, 0,
        'PF'),
       (1, 'MP-CEM', 'CEMENTO GRIS X KG', '', '', 'MPCO', '19', 1, 620, 0, 0, 'MP'),
       (1, 'MP-ARE', 'ARENA DE RÍO X KG', 'Arena', '', 'MPCO', '19', 1, 45, 0, 0, 'MP'),
       (1, 'MP-GRA', 'GRAVA TRITURADA X KG', 'Grava', '', 'MPCO', '19', 1, 52, 0, 0, 'MP'),
       (1, 'TR-MIX', 'TIEMPO ADICIONAL DE MIXER', '', '', 'CONC', '19', 0, 0, 95000, 1, 'SV');

-- Per cubic metre.
INSERT IGNORE INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad)
VALUES (1, 'CR-3000', 0, 'MP-CEM', 300.000), (1, 'CR-3000', 0, 'MP-ARE', 750.000),
       (1, 'CR-3000', 0, 'MP-GRA', 1000.000),
       (1, 'CR-4000', 0, 'MP-CEM', 380.000), (1, 'CR-4000', 0, 'MP-ARE', 700.000),
       (1, 'CR-4000', 0, 'MP-GRA', 980.000);

-- The plant's stock, so every demo product has its entry: the materials in
-- the plant's raw-material warehouse (20), two cubic metres of each concrete
-- and an hour of mixer time in its finished-goods warehouse (21), taken in by
-- a warehouse entry numbered by its counter.
SET @importa_anio = YEAR(CURDATE());
SELECT com_prox INTO @importa_num FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'EA';
SET @importa_sql = CONCAT(
  'INSERT INTO movinv_cab_', @importa_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_comenta,',
  ' crea_usuario, crea_fecha) VALUES',
  ' (9971, 1, ''EA'', ?, CURDATE(), ''06:30:00'', 80234561, ''Activo'',',
  '  ''Existencias de la planta de concreto'', ''demo'', NOW())');
PREPARE importa_st FROM @importa_sql;
EXECUTE importa_st USING @importa_num;
DEALLOCATE PREPARE importa_st;

SET @importa_sql = CONCAT(
  'INSERT INTO movinv_det_', @importa_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, crea_usuario,',
  ' crea_fecha) VALUES (9971, 9971, ''MP-CEM'', 20, 20000, 620, 12400000, ''demo'', NOW()),',
  ' (9972, 9971, ''MP-ARE'', 20, 60000, 45, 2700000, ''demo'', NOW()),',
  ' (9973, 9971, ''MP-GRA'', 20, 80000, 52, 4160000, ''demo'', NOW()),',
  ' (9974, 9971, ''CR-3000'', 21, 2, 310000, 620000, ''demo'', NOW()),',
  ' (9975, 9971, ''CR-4000'', 21, 2, 345000, 690000, ''demo'', NOW()),',
  ' (9976, 9971, ''TR-MIX'', 21, 1, 0, 0, ''demo'', NOW())');
PREPARE importa_st FROM @importa_sql;
EXECUTE importa_st;
DEALLOCATE PREPARE importa_st;

UPDATE mae_comprobantes SET com_prox = com_prox + 1
 WHERE empresa = 1 AND com_cod = 'EA' AND com_prox = @importa_num;

-- The plant's main customer has an hour of mixer time included in every
-- dispatch: past it, the import bills the transport product on a delivery
-- note of its own.
UPDATE mae_terceros SET TER_TIEMPO_MIXER = '01:00' WHERE TER_NIT = 900321457;
