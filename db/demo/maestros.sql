-- Masters of the demo company: the chart of accounts of the current year (its
-- first levels), voucher types, third parties with their links, products with
-- their classification, cost centres, projects and zones. Every statement
-- leaves existing rows as they are. NITs are fictitious.
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru)
SELECT 1, YEAR(CURDATE()), RPAD(c.cod, 20, '0'), RPAD(c.niveles, 20, '0'), c.nom,
       IF(CHAR_LENGTH(c.cod) >= 6, 'Aux', 'May'), c.nat, IF(LEFT(c.cod, 1) <= '3', 'Bal', IF(LEFT(c.cod, 1) <= '7', 'GyP', 'Otr'))
  FROM (SELECT '1' cod, '1' niveles, 'ACTIVO' nom, 'Deb' nat
        UNION ALL SELECT '11', '11', 'DISPONIBLE', 'Deb'
        UNION ALL SELECT '1105', '112', 'CAJA', 'Deb'
        UNION ALL SELECT '110505', '1122', 'CAJA GENERAL', 'Deb'
        UNION ALL SELECT '110510', '1122', 'CAJAS MENORES', 'Deb'
        UNION ALL SELECT '1110', '112', 'BANCOS', 'Deb'
        UNION ALL SELECT '111005', '1122', 'MONEDA NACIONAL', 'Deb'
        UNION ALL SELECT '13', '11', 'DEUDORES', 'Deb'
        UNION ALL SELECT '1305', '112', 'CLIENTES', 'Deb'
        UNION ALL SELECT '130505', '1122', 'NACIONALES', 'Deb'
        UNION ALL SELECT '14', '11', 'INVENTARIOS', 'Deb'
        UNION ALL SELECT '1435', '112', 'MERCANCÍAS NO FABRICADAS POR LA EMPRESA', 'Deb'
        UNION ALL SELECT '143505', '1122', 'MERCANCÍAS EN ALMACÉN', 'Deb'
        UNION ALL SELECT '2', '1', 'PASIVO', 'Cre'
        UNION ALL SELECT '22', '11', 'PROVEEDORES', 'Cre'
        UNION ALL SELECT '2205', '112', 'NACIONALES', 'Cre'
        UNION ALL SELECT '220505', '1122', 'PROVEEDORES NACIONALES', 'Cre'
        UNION ALL SELECT '24', '11', 'IMPUESTOS, GRAVÁMENES Y TASAS', 'Cre'
        UNION ALL SELECT '2408', '112', 'IMPUESTO SOBRE LAS VENTAS POR PAGAR', 'Cre'
        UNION ALL SELECT '3', '1', 'PATRIMONIO', 'Cre'
        UNION ALL SELECT '31', '11', 'CAPITAL SOCIAL', 'Cre'
        UNION ALL SELECT '4', '1', 'INGRESOS', 'Cre'
        UNION ALL SELECT '41', '11', 'OPERACIONALES', 'Cre'
        UNION ALL SELECT '4135', '112', 'COMERCIO AL POR MAYOR Y AL POR MENOR', 'Cre'
        UNION ALL SELECT '5', '1', 'GASTOS', 'Deb'
        UNION ALL SELECT '51', '11', 'OPERACIONALES DE ADMINISTRACIÓN', 'Deb'
        UNION ALL SELECT '5105', '112', 'GASTOS DE PERSONAL', 'Deb'
        UNION ALL SELECT '6', '1', 'COSTOS DE VENTAS', 'Deb'
        UNION ALL SELECT '61', '11', 'COSTO DE VENTAS Y DE PRESTACIÓN DE SERVICIOS', 'Deb') c;

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_inv, com_odcp, com_cot,
                                     com_pedc, com_rem, com_fac, com_not, com_fac_tiponot,
                                     com_inv_tip_doc)
VALUES (1, 'CG', 'COMPROBANTE GENERAL', 1, 0, 0, 0, 0, 0, 0, 0, '', ''),
       (1, 'EA', 'ENTRADA DE ALMACÉN', 0, 1, 0, 0, 0, 0, 0, 0, '', 'Entrada'),
       (1, 'SA', 'SALIDA DE ALMACÉN', 0, 1, 0, 0, 0, 0, 0, 0, '', 'Salida'),
       (1, 'OC', 'ORDEN DE COMPRA', 0, 0, 1, 0, 0, 0, 0, 0, '', ''),
       (1, 'CT', 'COTIZACIÓN', 0, 0, 0, 1, 0, 0, 0, 0, '', ''),
       (1, 'FV', 'FACTURA ELECTRÓNICA DE VENTA', 0, 0, 0, 0, 0, 0, 1, 0, '', ''),
       (1, 'NC', 'NOTA CRÉDITO', 0, 0, 0, 0, 0, 0, 0, 1, 'C', '');

INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL,
                                 TER_DEPTO, TER_MUNI, TER_EMAIL)
VALUES (900321457, 4, '31', 'DISTRIBUIDORA EL PORVENIR S.A.S.', 'CRA 15 No. 93-47', '6016234455',
        '11', '001', 'compras@elporvenir.com.co'),
       (830114562, 9, '31', 'PAPELERÍA Y SUMINISTROS LA 19 LTDA', 'CALLE 19 No. 4-71',
        '6013412200', '11', '001', 'ventas@papeleriala19.co'),
       (901245873, 3, '31', 'LOGÍSTICA ANDES TRANSPORTES S.A.S.', 'AV 68 No. 17-50', '6014567788',
        '11', '001', 'operaciones@logisticaandes.co'),
       (52413987, 6, '13', 'GÓMEZ RESTREPO MARÍA FERNANDA', 'CALLE 45 No. 20-12', '3104567890',
        '05', '001', 'mfgomez@correo.co'),
       (80234561, 6, '13', 'PÉREZ CASTRO JUAN CARLOS', 'CRA 7 No. 32-16', '3157894561', '11',
        '001', 'jcperez@correo.co'),
       (1020456789, 3, '13', 'RODRÍGUEZ LÓPEZ ANDREA', 'CALLE 80 No. 69-70', '3201234567', '11',
        '001', 'andrea.rodriguez@correo.co'),
       (860512347, 8, '31', 'ALMACENES LA ECONOMÍA S.A.', 'CRA 30 No. 10-25', '6015552233', '11',
        '001', 'tesoreria@laeconomia.com.co');

INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid)
VALUES (52413987, 2), (80234561, 2), (80234561, 5), (1020456789, 5), (1020456789, 2);

INSERT IGNORE INTO mae_prod_fam (empresa, cod, nombre)
VALUES (1, 'ASEO', 'ASEO Y LIMPIEZA'), (1, 'CAFE', 'CAFETERÍA'), (1, 'PAPE', 'PAPELERÍA');
INSERT IGNORE INTO mae_prod_gru (empresa, cod, nombre)
VALUES (1, 'CONS', 'CONSUMIBLES'), (1, 'DOTA', 'DOTACIÓN');
INSERT IGNORE INTO mae_prod_sub (empresa, cod, nombre)
VALUES (1, 'NAL', 'PRODUCCIÓN NACIONAL'), (1, 'IMP', 'IMPORTADO');

INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, art_gru,
                                  art_sub, art_iva, art_costo, art_pre_vta1)
VALUES (1, 'AS-001', 'DETERGENTE EN POLVO X 1000 G', '7701234500011', 'ASEO', 'CONS', 'NAL', '19',
        8500, 12900),
       (1, 'AS-002', 'LIMPIADOR MULTIUSOS X 1 L', '7701234500028', 'ASEO', 'CONS', 'NAL', '19',
        5200, 7900),
       (1, 'AS-003', 'GUANTES DE CAUCHO TALLA M', '7701234500035', 'ASEO', 'DOTA', 'IMP', '19',
        3100, 4900),
       (1, 'AS-004', 'BOLSA PARA BASURA X 10 UND', '7701234500042', 'ASEO', 'CONS', 'NAL', '19',
        2400, 3800),
       (1, 'CF-001', 'CAFÉ MOLIDO X 500 G', '7701234500059', 'CAFE', 'CONS', 'NAL', '5', 14800,
        21500),
       (1, 'CF-002', 'AZÚCAR BLANCA X 1000 G', '7701234500066', 'CAFE', 'CONS', 'NAL', '5', 3600,
        4900),
       (1, 'CF-003', 'VASO DESECHABLE 7 OZ X 50', '7701234500073', 'CAFE', 'CONS', 'IMP', '19',
        2900, 4500),
       (1, 'PA-001', 'RESMA PAPEL CARTA 75 G', '7701234500080', 'PAPE', 'CONS', 'NAL', '19',
        16500, 23900),
       (1, 'PA-002', 'BOLÍGRAFO NEGRO CAJA X 12', '7701234500097', 'PAPE', 'CONS', 'IMP', '19',
        9800, 14500),
       (1, 'PA-003', 'CARPETA LEGAJADORA OFICIO', '7701234500103', 'PAPE', 'CONS', 'NAL', '19',
        650, 1100);

INSERT IGNORE INTO mae_centros (empresa, cod, nombre)
VALUES (1, '10', 'ADMINISTRACIÓN'), (1, '20', 'VENTAS'), (1, '30', 'LOGÍSTICA');
INSERT IGNORE INTO mae_proyectos (empresa, cod, nombre)
VALUES (1, 'P001', 'APERTURA SEDE NORTE');
INSERT IGNORE INTO mae_zonas (empresa, cod, nombre, sucursal)
VALUES (1, 'NORTE', 'BOGOTÁ NORTE', 'BOGOT'), (1, 'SUR', 'BOGOTÁ SUR', 'BOGOT');

-- What a first accounting voucher asks for: auxiliaries that open each part
-- of a line (third party, centre, control document, withholding base, bank
-- data) and self-numbered voucher types.
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                            puc_ter, puc_cen, puc_doc, puc_bp, puc_tipo_banco, puc_por)
SELECT 1, YEAR(CURDATE()), RPAD(c.cod, 20, '0'), RPAD(c.niveles, 20, '0'), c.nom,
       IF(CHAR_LENGTH(c.cod) >= 6, 'Aux', 'May'), c.nat, IF(LEFT(c.cod, 1) <= '3', 'Bal', 'GyP'),
       c.ter, c.cen, c.doc, c.bp, c.bco, c.por
  FROM (SELECT '111010' cod, '1122' niveles, 'BANCO ANDINO CUENTA CORRIENTE' nom, 'Deb' nat,
               0 ter, 0 cen, 0 doc, 0 bp, 1 bco, 0 por
        UNION ALL SELECT '23', '11', 'CUENTAS POR PAGAR', 'Cre', 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '2335', '112', 'COSTOS Y GASTOS POR PAGAR', 'Cre', 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '233595', '1122', 'OTROS COSTOS Y GASTOS POR PAGAR', 'Cre', 1, 0, 1, 0, 0, 0
        UNION ALL SELECT '2365', '112', 'RETENCIÓN EN LA FUENTE', 'Cre', 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '236525', '1122', 'RETENCIÓN POR SERVICIOS', 'Cre', 1, 0, 0, 1, 0, 4
        UNION ALL SELECT '5135', '112', 'SERVICIOS', 'Deb', 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '513505', '1122', 'ASEO Y VIGILANCIA', 'Deb', 1, 1, 0, 0, 0, 0) c;

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, com_prox)
VALUES (1, 'CE', 'COMPROBANTE DE EGRESO', 1, 1, 1),
       (1, 'RC', 'RECIBO DE CAJA', 1, 1, 1);
