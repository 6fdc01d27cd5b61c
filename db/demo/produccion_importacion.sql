-- The batch-plant import on the demo company: the concretes the plant's
-- workbook (remisiones_planta.xls, written by make_remisiones_planta.py)
-- names by their formula, in a family with its accounts, with the cement,
-- sand and gravel they are made of (sand and gravel weighed by the plant:
-- their import codes are the workbook's "Arena" and "Grava" columns), and the
-- mixer's extra time as the transport product. Written once with the rest of
-- the demo.
INSERT IGNORE INTO mae_prod_fam (empresa, cod, nombre, puc_compra, puc_cdev, puc_ret_renta,
                                 puc_ret_iva, puc_ingreso, puc_vdev, puc_inv, puc_cos,
                                 puc_ant_renta, puc_ant_iva)
VALUES (1, 'CONC', 'CONCRETOS Y AGREGADOS', '143505', '143505', '236540', '236705', '413595',
        '417505', '143505', '613595', '135515', '135517');

INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_ubicacion,
                                  art_fam, art_iva, art_controlex, art_costo, art_pre_vta1,
                                  art_transporte, art_tipoprod)
VALUES (1, 'CR-3000', 'CONCRETO 3000 PSI', '', 'CONCRETO', 'CONC', '19', 1, 310000, 420000, 0,
        'PF'),
       (1, 'CR-4000', 'CONCRETO 4000 PSI', '', 'CONCRETO', 'CONC', '19', 1, 345000, 465000, 0,
        'PF'),
       (1, 'MP-CEM', 'CEMENTO GRIS X KG', '', '', 'CONC', '19', 1, 620, 0, 0, 'MP'),
       (1, 'MP-ARE', 'ARENA DE RÍO X KG', 'Arena', '', 'CONC', '19', 1, 45, 0, 0, 'MP'),
       (1, 'MP-GRA', 'GRAVA TRITURADA X KG', 'Grava', '', 'CONC', '19', 1, 52, 0, 0, 'MP'),
       (1, 'TR-MIX', 'TIEMPO ADICIONAL DE MIXER', '', '', 'CONC', '19', 0, 0, 95000, 1, 'SV');

-- Per cubic metre.
INSERT IGNORE INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad)
VALUES (1, 'CR-3000', 0, 'MP-CEM', 300.000), (1, 'CR-3000', 0, 'MP-ARE', 750.000),
       (1, 'CR-3000', 0, 'MP-GRA', 1000.000),
       (1, 'CR-4000', 0, 'MP-CEM', 380.000), (1, 'CR-4000', 0, 'MP-ARE', 700.000),
       (1, 'CR-4000', 0, 'MP-GRA', 980.000);
