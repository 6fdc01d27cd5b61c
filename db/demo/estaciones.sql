-- The demo company's service station: its provider settings (the client
-- secret is typed in "Configura Conexión EDS": it is stored sealed with the
-- installation's key, which the demo cannot know) and the accounts of its
-- payment forms. The provider's answers are the stand-in's files in eds/.
INSERT IGNORE INTO eds_config (empresa, client_id, client_secret, grant_type, scope, branch_id,
                               tipo_factura, tipo_remision, tipo_salida, bodega)
VALUES (1, 'demo-andina-eds', '', 'client_credentials', 'sales products clients', 'EDS-001',
        'FV', 'RM', 'SA', 1);
INSERT IGNORE INTO eds_cuentas_fpago (empresa, eds_cod_pago, eds_nom_pago, eds_teskal_cuenta)
VALUES (1, 'EF', 'EFECTIVO', '110505'), (1, 'TD', 'TARJETA DEBITO', '111005'),
       (1, 'CR', 'CREDITO', '130505');

-- The station's fuels and lubricant as products of the system (excluded from
-- VAT: the pump price is the whole price), of their own family, and the
-- station's products already linked to them, so its sales can be converted
-- into invoices, delivery notes and issues once they are imported.
INSERT IGNORE INTO mae_prod_fam (empresa, cod, nombre, puc_compra, puc_cdev, puc_ingreso,
                                 puc_vdev, puc_inv, puc_cos)
VALUES (1, 'COMB', 'COMBUSTIBLES Y LUBRICANTES', '143505', '143505', '413595', '417505', '143505',
        '613595');
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, art_controlex,
                                  art_costo, art_pre_vta1, art_tope_desc)
VALUES (1, 'EDS-GAS', 'GASOLINA CORRIENTE GALÓN', 'COMB', '', 1, 13100, 15200, 0),
       (1, 'EDS-ACPM', 'ACPM DIESEL GALÓN', 'COMB', '', 1, 12900, 14800, 0),
       (1, 'EDS-LUB', 'ACEITE MOTOR 20W50 X 1/4', 'COMB', '', 1, 18500, 25000, 0);
INSERT IGNORE INTO eds_products (empresa, edsp_ref, edsp_description, edsp_category,
                                 edsp_presentation, edsp_teskalcod)
VALUES (1, 'GAS-CORR', 'GASOLINA CORRIENTE', 'COMBUSTIBLES', 'GALON', 'EDS-GAS'),
       (1, 'ACPM', 'ACPM DIESEL', 'COMBUSTIBLES', 'GALON', 'EDS-ACPM'),
       (1, 'LUB-20W50', 'ACEITE MOTOR 20W50 X 1/4', 'LUBRICANTES', 'UNIDAD', 'EDS-LUB');
