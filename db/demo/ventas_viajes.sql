-- The travel agency's delivery notes (company 11, kind "zaraveva"): its
-- branch in Cartagena with its zone and seller, a delivery-note type that
-- takes discounts, two services (an air ticket whose discount tops at 5 %
-- and a hotel night with a second list price), two principals on whose
-- behalf they are sold (an airline and a hotel, linked as "Mandante") and
-- the delivery branches of a customer of the demo.
INSERT IGNORE INTO mae_sucursales (empresa, cod, nombre, direccion, telefono, depto, muni,
                                   bodega, zona, centro, vendedor, lp, crea_usuario, crea_fecha)
VALUES (11, 'CTG', 'PRINCIPAL CARTAGENA', 'CALLE 93 No. 11-26 OF. 302', '6056601234', '13', '001',
        1, 'CARIB', '20', 80234561, 1, 'demo', NOW());
INSERT IGNORE INTO mae_zonas (empresa, cod, nombre, sucursal)
VALUES (11, 'CARIB', 'COSTA CARIBE', 'CTG');
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_rem,
                                     com_fac_desc, com_plantillaf)
VALUES (11, 'RV', 'REMISIÓN DE SERVICIOS TURÍSTICOS', 1, 1, 1, 1, 'COMFACREMAV');
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_controlex,
                                  art_costo, art_pre_vta1, art_pre_vta3, art_tope_desc)
VALUES (11, 'TK-NAL', 'TIQUETE AÉREO NACIONAL', '', 0, 0, 450000, 0, 5),
       (11, 'HT-CTG', 'NOCHE HOTEL CARTAGENA', '19', 0, 0, 380000, 320000, 10);
INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL,
                                 TER_DEPTO, TER_MUNI, TER_EMAIL, TER_RESPONSABLE_IVA,
                                 TER_REGIMEN)
VALUES (900444111, 1, '31', 'AEROLÍNEA DEL CARIBE S.A.', 'AV. EL DORADO No. 103-08', '6014140000',
        '11', '001', 'agencias@aerocaribe.com.co', 1, 'C'),
       (900444222, 9, '31', 'HOTEL BOCAGRANDE S.A.S.', 'CRA 1 No. 5-140', '6056655000', '13',
        '001', 'reservas@hotelbocagrande.com.co', 1, 'C');
INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (900444111, 25), (900444222, 25);
INSERT INTO mae_terceros_suc (ter_nit, tsuc_nom, tsuc_contacto, tsuc_dir, tsuc_tel, tsuc_ciu)
SELECT 900321457, s.nom, s.contacto, s.dir, s.tel, 'BOGOTÁ'
  FROM (SELECT 'SEDE CHAPINERO' nom, 'MARTA ROJAS' contacto, 'CRA 13 No. 63-40' dir,
               '6012101010' tel
        UNION ALL SELECT 'SEDE NORTE', 'JUAN PÉREZ', 'CALLE 140 No. 9-15', '6016202020') s
 WHERE NOT EXISTS (SELECT 1 FROM mae_terceros_suc x WHERE x.ter_nit = 900321457);

-- The distribution systems the ticket dialog lists (codes of one or two
-- digits), beside the agency's lettered codes.
INSERT IGNORE INTO mae_gds (empresa, cod, nombre) VALUES (11, '1', 'AMADEUS'), (11, '2', 'SABRE');

-- An international air ticket sold as a package: the fare the clerk types,
-- the airport tax and the agency's fee of 10 % of the fare, each its own
-- product; the fare and the tax are the airline's income.
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_controlex,
                                  art_ing_ter, art_formulario)
VALUES (11, 'TK-INT', 'TIQUETE AÉREO INTERNACIONAL', '', 0, 0, 'TiqueteA'),
       (11, 'TF-INT', 'TARIFA AÉREA INTERNACIONAL', '', 0, 1, ''),
       (11, 'TS-AER', 'TASA AEROPORTUARIA', '', 0, 1, ''),
       (11, 'FE-AGE', 'CARGO POR SERVICIO DE LA AGENCIA', '19', 0, 0, '');
INSERT INTO mae_productos_paq (empresa, paq_cod, paq_paq, paq_row, paq_bs, paq_porc)
SELECT 11, 'TK-INT', p.paq, p.fila, p.bs, p.porc
  FROM (SELECT 'TF-INT' paq, 1 fila, 1 bs, 0 porc
        UNION ALL SELECT 'TS-AER', 2, 0, 0
        UNION ALL SELECT 'FE-AGE', 3, 0, 10) p
 WHERE NOT EXISTS (SELECT 1 FROM mae_productos_paq x WHERE x.empresa = 11 AND x.paq_cod = 'TK-INT');
