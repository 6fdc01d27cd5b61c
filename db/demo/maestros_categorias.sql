-- The demo company's masters of particular taxes and of its condominium
-- annex, which the masters browser lists beside the core ones: other taxes,
-- a tax form with its lines and accounts, production states by family, unit
-- models and units by zone. The tax form's ids stand clear of those the
-- tests write.
INSERT IGNORE INTO mae_tributos (empresa, codigo, nombre, por)
VALUES (1, '01', 'IMPUESTO NACIONAL A LAS BOLSAS PLÁSTICAS', 0),
       (1, '02', 'IMPUESTO A BEBIDAS AZUCARADAS', 0);

INSERT IGNORE INTO mae_trib_cab (empresa, trib_id, trib_formato, trib_version, trib_ano,
                                 trib_nombre)
VALUES (1, 350, '350', '', 2026, 'DECLARACIÓN DE RETENCIONES EN LA FUENTE');
-- Without a version its lines are the form's of the year: the bases of the
-- withholdings for services and for purchases.
INSERT IGNORE INTO mae_trib_det (trib_id, dtrib_id, dtrib_renglon)
VALUES (350, 3501, '31'), (350, 3502, '36');
INSERT IGNORE INTO mae_trib_cta (ctrib_id, dtrib_id, ctrib_ctai, ctrib_ctaf)
VALUES (3501, 3501, '236525', '236525'), (3502, 3502, '236540', '236540');

INSERT IGNORE INTO mae_produccion_estados (empresa, estp_cod, estp_nom)
VALUES (1, 1, 'ALISTAMIENTO'), (1, 2, 'EMPAQUE'), (1, 3, 'TOSTIÓN');
INSERT IGNORE INTO mae_produccion_estadosfam (empresa, estpf_cod, estpf_fam)
VALUES (1, 1, 'ASEO'), (1, 2, 'ASEO'), (1, 1, 'CAFE'), (1, 2, 'CAFE'), (1, 3, 'CAFE');

INSERT IGNORE INTO proph_mae_coef (empresa, cod, nom, tipo_inm, area, coeficiente, valor)
VALUES (1, 'OF60', 'OFICINA 60 M2', 'OFICINA', 60, 1.250, 0),
       (1, 'LC30', 'LOCAL COMERCIAL 30 M2', 'LOCAL', 30, 0.625, 0);
INSERT IGNORE INTO proph_mae_inm (empresa, cod, zona, numero, modelo, cobrar_a)
VALUES (1, 'N-501', 'NORTE', '501', 'OF60', 'P'), (1, 'N-502', 'NORTE', '502', 'OF60', 'P'),
       (1, 'N-101', 'NORTE', '101', 'LC30', 'P'), (1, 'S-101', 'SUR', '101', 'LC30', 'P');
