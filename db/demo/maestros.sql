-- Masters of the demo company: the chart of accounts of the current year with
-- the detail accounts a trading company posts to, VAT and consumption tariffs
-- on their accounts, sellers, customers and suppliers, products with their
-- families and accounts, cost centres, projects and zones. NITs are
-- fictitious, with their DIAN check digits.
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                     puc_ter, puc_cen, puc_doc, puc_bp, puc_tipo_banco, puc_por, puc_tipo_caja,
                     puc_tipo_bancorec, puc_tipo_inv, puc_tipo_cxc, puc_tipo_cxp, puc_tipo_fpago)
SELECT 1, YEAR(CURDATE()), RPAD(c.cod, 20, '0'), RPAD(c.niveles, 20, '0'), c.nom,
       IF(CHAR_LENGTH(c.cod) >= 6, 'Aux', 'May'), c.nat,
       IF(LEFT(c.cod, 1) <= '3', 'Bal', IF(LEFT(c.cod, 1) <= '7', 'GyP', 'Otr')),
       c.ter, c.cen, c.doc, c.bp, c.bco, c.por, c.caja, c.bcorec, c.inv, c.cxc, c.cxp, c.fpago
  FROM (SELECT '1' cod, '1' niveles, 'ACTIVO' nom, 'Deb' nat, 0 ter, 0 cen, 0 doc, 0 bp, 0 bco,
               0 por, 0 caja, 0 bcorec, 0 inv, 0 cxc, 0 cxp, 0 fpago
        UNION ALL SELECT '11', '11', 'DISPONIBLE', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '1105', '112', 'CAJA', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '110505', '1122', 'CAJA GENERAL', 'Deb', 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1
        UNION ALL SELECT '110510', '1122', 'CAJAS MENORES', 'Deb', 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0
        UNION ALL SELECT '1110', '112', 'BANCOS', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '111005', '1122', 'MONEDA NACIONAL', 'Deb', 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1
        UNION ALL SELECT '111010', '1122', 'BANCO ANDINO CUENTA CORRIENTE', 'Deb', 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1
        UNION ALL SELECT '13', '11', 'DEUDORES', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '1305', '112', 'CLIENTES', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '130505', '1122', 'NACIONALES', 'Deb', 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1
        UNION ALL SELECT '1355', '112', 'ANTICIPO DE IMPUESTOS Y CONTRIBUCIONES', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '135515', '1122', 'RETENCIÓN EN LA FUENTE', 'Deb', 1, 0, 0, 1, 0, 2.5, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '135517', '1122', 'IMPUESTO A LAS VENTAS RETENIDO', 'Deb', 1, 0, 0, 1, 0, 15, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '14', '11', 'INVENTARIOS', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '1435', '112', 'MERCANCÍAS NO FABRICADAS POR LA EMPRESA', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '143505', '1122', 'MERCANCÍAS EN ALMACÉN', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0
        UNION ALL SELECT '2', '1', 'PASIVO', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '22', '11', 'PROVEEDORES', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '2205', '112', 'NACIONALES', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '220505', '1122', 'PROVEEDORES NACIONALES', 'Cre', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0
        UNION ALL SELECT '23', '11', 'CUENTAS POR PAGAR', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '2335', '112', 'COSTOS Y GASTOS POR PAGAR', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '233595', '1122', 'OTROS COSTOS Y GASTOS POR PAGAR', 'Cre', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0
        UNION ALL SELECT '2365', '112', 'RETENCIÓN EN LA FUENTE', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '236525', '1122', 'RETENCIÓN POR SERVICIOS', 'Cre', 1, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '236540', '1122', 'RETENCIÓN POR COMPRAS', 'Cre', 1, 0, 0, 1, 0, 2.5, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '2367', '112', 'IMPUESTO A LAS VENTAS RETENIDO', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '236705', '1122', 'IVA RETENIDO', 'Cre', 1, 0, 0, 1, 0, 15, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '24', '11', 'IMPUESTOS, GRAVÁMENES Y TASAS', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '2408', '112', 'IMPUESTO SOBRE LAS VENTAS POR PAGAR', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '240805', '1122', 'IVA GENERADO EN VENTAS', 'Cre', 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '240810', '1122', 'IVA DESCONTABLE EN COMPRAS', 'Cre', 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '2495', '112', 'OTROS IMPUESTOS', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '249505', '1122', 'IMPUESTO NACIONAL AL CONSUMO', 'Cre', 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '3', '1', 'PATRIMONIO', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '31', '11', 'CAPITAL SOCIAL', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '3105', '112', 'CAPITAL SUSCRITO Y PAGADO', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '310505', '1122', 'CAPITAL AUTORIZADO', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '4', '1', 'INGRESOS', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '41', '11', 'OPERACIONALES', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '4135', '112', 'COMERCIO AL POR MAYOR Y AL POR MENOR', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '413595', '1122', 'VENTA DE OTROS PRODUCTOS', 'Cre', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '4175', '112', 'DEVOLUCIONES EN VENTAS', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '417505', '1122', 'DEVOLUCIONES EN VENTAS', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '5', '1', 'GASTOS', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '51', '11', 'OPERACIONALES DE ADMINISTRACIÓN', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '5105', '112', 'GASTOS DE PERSONAL', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '510506', '1122', 'SUELDOS', 'Deb', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '5135', '112', 'SERVICIOS', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '513505', '1122', 'ASEO Y VIGILANCIA', 'Deb', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '513525', '1122', 'ACUEDUCTO Y ALCANTARILLADO', 'Deb', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '6', '1', 'COSTOS DE VENTAS', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '61', '11', 'COSTO DE VENTAS Y DE PRESTACIÓN DE SERVICIOS', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '6135', '112', 'COMERCIO AL POR MAYOR Y AL POR MENOR', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        UNION ALL SELECT '613595', '1122', 'COSTO DE OTROS PRODUCTOS', 'Deb', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) c;

-- VAT at 19 % and 5 % and the consumption tax at 8 %, each on its accounts:
-- generated on sales, deductible on purchases.
INSERT IGNORE INTO mae_iva (empresa, cod, nombre, por, puc_gen, puc_des, puc_dev)
VALUES (1, '19', 'IVA GENERAL 19%', 19, '240805', '240810', '240805'),
       (1, '5', 'IVA REDUCIDO 5%', 5, '240805', '240810', '240805'),
       (1, '0', 'EXCLUIDO', 0, '', '', '');
INSERT IGNORE INTO mae_ico (empresa, cod, nombre, por, puc_gen, puc_dev)
VALUES (1, '8', 'IMPUESTO AL CONSUMO 8%', 8, '249505', '249505');

-- Customers, suppliers and the sellers (employees who sell).
INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL,
                          TER_DEPTO, TER_MUNI, TER_EMAIL, TER_RESPONSABLE_IVA, TER_SUC, TER_ZON,
                          TER_VENDEDOR, TER_DIAS_CREDITO, TER_LPRECIO, TER_CUPO_LOCAL, TER_REGIMEN)
VALUES (900321457, 4, '31', 'DISTRIBUIDORA EL PORVENIR S.A.S.', 'CRA 15 No. 93-47', '6016234455',
        '11', '001', 'compras@elporvenir.com.co', 1, 'BOGOT', 'NORTE', 80234561, 30, 1,
        20000000, 'C'),
       (830114562, 9, '31', 'PAPELERÍA Y SUMINISTROS LA 19 LTDA', 'CALLE 19 No. 4-71',
        '6013412200', '11', '001', 'ventas@papeleriala19.co', 1, 'BOGOT', 'SUR', 0, 0, 1, 0, 'C'),
       (901245873, 3, '31', 'LOGÍSTICA ANDES TRANSPORTES S.A.S.', 'AV 68 No. 17-50', '6014567788',
        '11', '001', 'operaciones@logisticaandes.co', 1, 'BOGOT', 'SUR', 0, 0, 1, 0, 'C'),
       (52413987, 6, '13', 'GÓMEZ RESTREPO MARÍA FERNANDA', 'CALLE 45 No. 20-12', '3104567890',
        '05', '001', 'mfgomez@correo.co', 0, 'BOGOT', 'NORTE', 0, 0, 1, 0, ''),
       (80234561, 6, '13', 'PÉREZ CASTRO JUAN CARLOS', 'CRA 7 No. 32-16', '3157894561', '11',
        '001', 'jcperez@correo.co', 0, 'BOGOT', 'NORTE', 0, 0, 1, 0, ''),
       (1020456789, 3, '13', 'RODRÍGUEZ LÓPEZ ANDREA', 'CALLE 80 No. 69-70', '3201234567', '11',
        '001', 'andrea.rodriguez@correo.co', 0, 'BOGOT', 'SUR', 0, 0, 1, 0, ''),
       (860512347, 8, '31', 'ALMACENES LA ECONOMÍA S.A.', 'CRA 30 No. 10-25', '6015552233', '11',
        '001', 'tesoreria@laeconomia.com.co', 1, 'BOGOT', 'SUR', 1020456789, 30, 1, 15000000, 'C');

INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid)
VALUES (52413987, 2), (80234561, 2), (80234561, 5), (1020456789, 5), (1020456789, 2);

-- Product families with the accounts their sales, purchases, stock and cost post to.
INSERT IGNORE INTO mae_prod_fam (empresa, cod, nombre, puc_compra, puc_cdev, puc_cdes, puc_ret_renta,
                          puc_ret_iva, puc_ingreso, puc_vdev, puc_inv, puc_cos, puc_ant_renta,
                          puc_ant_iva)
SELECT 1, f.cod, f.nombre, '143505', '143505', '143505', '236540', '236705', '413595', '417505',
       '143505', '613595', '135515', '135517'
  FROM (SELECT 'ASEO' cod, 'ASEO Y LIMPIEZA' nombre UNION ALL SELECT 'CAFE', 'CAFETERÍA'
        UNION ALL SELECT 'PAPE', 'PAPELERÍA') f;
INSERT IGNORE INTO mae_prod_gru (empresa, cod, nombre)
VALUES (1, 'CONS', 'CONSUMIBLES'), (1, 'DOTA', 'DOTACIÓN');
INSERT IGNORE INTO mae_prod_sub (empresa, cod, nombre)
VALUES (1, 'NAL', 'PRODUCCIÓN NACIONAL'), (1, 'IMP', 'IMPORTADO');

INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, art_gru,
                           art_sub, art_iva, art_controlex, art_costo, art_pre_vta1, art_tope_desc)
VALUES (1, 'AS-001', 'DETERGENTE EN POLVO X 1000 G', '7701234500011', 'ASEO', 'CONS', 'NAL', '19',
        1, 8500, 12900, 10),
       (1, 'AS-002', 'LIMPIADOR MULTIUSOS X 1 L', '7701234500028', 'ASEO', 'CONS', 'NAL', '19', 1,
        5200, 7900, 10),
       (1, 'AS-003', 'GUANTES DE CAUCHO TALLA M', '7701234500035', 'ASEO', 'DOTA', 'IMP', '19', 1,
        3100, 4900, 10),
       (1, 'AS-004', 'BOLSA PARA BASURA X 10 UND', '7701234500042', 'ASEO', 'CONS', 'NAL', '19', 1,
        2400, 3800, 10),
       (1, 'CF-001', 'CAFÉ MOLIDO X 500 G', '7701234500059', 'CAFE', 'CONS', 'NAL', '5', 1, 14800,
        21500, 10),
       (1, 'CF-002', 'AZÚCAR BLANCA X 1000 G', '7701234500066', 'CAFE', 'CONS', 'NAL', '5', 1, 3600,
        4900, 10),
       (1, 'CF-003', 'VASO DESECHABLE 7 OZ X 50', '7701234500073', 'CAFE', 'CONS', 'IMP', '19', 1,
        2900, 4500, 10),
       (1, 'PA-001', 'RESMA PAPEL CARTA 75 G', '7701234500080', 'PAPE', 'CONS', 'NAL', '19', 1,
        16500, 23900, 10),
       (1, 'PA-002', 'BOLÍGRAFO NEGRO CAJA X 12', '7701234500097', 'PAPE', 'CONS', 'IMP', '19', 1,
        9800, 14500, 10),
       (1, 'PA-003', 'CARPETA LEGAJADORA OFICIO', '7701234500103', 'PAPE', 'CONS', 'NAL', '19', 1,
        650, 1100, 10);

INSERT IGNORE INTO mae_centros (empresa, cod, nombre)
VALUES (1, '10', 'ADMINISTRACIÓN'), (1, '20', 'VENTAS'), (1, '30', 'LOGÍSTICA');
INSERT IGNORE INTO mae_proyectos (empresa, cod, nombre)
VALUES (1, 'P001', 'APERTURA SEDE NORTE');
INSERT IGNORE INTO mae_zonas (empresa, cod, nombre, sucursal)
VALUES (1, 'NORTE', 'BOGOTÁ NORTE', 'BOGOT'), (1, 'SUR', 'BOGOTÁ SUR', 'BOGOT');
