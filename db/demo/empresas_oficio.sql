-- Companies of particular trades beside the demo company, so that the trade's
-- own masters can be seen from "Maestros" by choosing the company at login:
-- a travel agency (kind "zaraveva": distribution systems, trip types and
-- destinations), an office-equipment rental (kind "Lumbrasca": rental
-- contracts), a surgical sterilisation centre (kind "Quorvantis": surgical
-- instruments) and a residential building (kind "PropiedadH": zones, unit
-- models and units). Each is the demo company's settings under its own name,
-- NIT and kind, with a few rows of its trade. NITs are fictitious, with their
-- DIAN check digits.
INSERT IGNORE INTO empresas
  (cod, tipo_ctb, emp_pcga, tipo, nit, dv, clasenit, rsocial, direccion, telefono, fax,
   departamento, municipio, email, web, reg_mercantil, resp_iva, reg_iva, agente_ret, granc,
   autoret, resp_ica, bod, suc, cen, zon, tipoconex, actividad1, emp_color, crea_usuario,
   crea_fecha)
SELECT o.cod, e.tipo_ctb, e.emp_pcga, o.tipo, o.nit, o.dv, e.clasenit, o.rsocial, o.direccion,
       e.telefono, e.fax, e.departamento, e.municipio, o.email, '', e.reg_mercantil, e.resp_iva,
       e.reg_iva, e.agente_ret, e.granc, e.autoret, e.resp_ica, 1, '', '', '', e.tipoconex,
       o.actividad, e.emp_color, 'demo', NOW()
  FROM empresas e
  JOIN (SELECT 11 cod, 'zaraveva' tipo, 901511203 nit, 1 dv,
               'AGENCIA DE VIAJES RUTAS DEL CARIBE S.A.S.' rsocial,
               'CALLE 93 No. 11-26 OF. 302' direccion, 'reservas@rutasdelcaribe.com.co' email,
               '7911' actividad
        UNION ALL SELECT 12, 'Lumbrasca', 901522314, 6, 'LUMEN ALQUILER DE EQUIPOS DE OFICINA S.A.S.',
               'AV. CRA 68 No. 17-45 BODEGA 4', 'contratos@lumenalquiler.com.co', '7730'
        UNION ALL SELECT 13, 'Quorvantis', 901533425, 2, 'CENTRAL DE ESTERILIZACIÓN QUIRÚRGICA S.A.S.',
               'CALLE 134 No. 7-83 LOCAL 2', 'servicio@centralesteril.com.co', '8699'
        UNION ALL SELECT 14, 'PropiedadH', 901544536, 9, 'EDIFICIO TORRES DEL PARQUE - PROPIEDAD HORIZONTAL',
               'CARRERA 5 No. 26-40', 'administracion@torresdelparque.com.co', '8110') o
 WHERE e.cod = 1;

-- The travel agency.
INSERT IGNORE INTO mae_gds (empresa, cod, nombre)
VALUES (11, 'AMA', 'AMADEUS'), (11, 'SAB', 'SABRE'), (11, 'TRP', 'TRAVELPORT');
INSERT IGNORE INTO mae_tipoviaje (empresa, cod, nombre)
VALUES (11, 'NAL', 'NACIONAL'), (11, 'INT', 'INTERNACIONAL'), (11, 'CRU', 'CRUCERO');
INSERT IGNORE INTO mae_destino (empresa, cod, nombre)
VALUES (11, 'CTG', 'CARTAGENA DE INDIAS'), (11, 'ADZ', 'SAN ANDRÉS'), (11, 'MIA', 'MIAMI'),
       (11, 'MAD', 'MADRID');

-- The rental: two copiers, a contract with its machines for a customer of the
-- demo and one still without customer or machines.
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod)
VALUES (12, 'MP-2014', 'COPIADORA MULTIFUNCIONAL 20 PPM', 'PT'),
       (12, 'MP-3055', 'COPIADORA MULTIFUNCIONAL 30 PPM', 'PT');
INSERT IGNORE INTO mae_lumb_contratos
  (empresa, cto_num, cto_tipo, cto_frecuencia, cto_estado, cto_nit, cto_fini, cto_ffin,
   cto_basa_copiado, cto_global, cto_cop_incluidas, cto_valor_global, cto_rango1_ini,
   cto_rango1_fin, cto_rango1_valuni)
VALUES (12, '1001', 'Arrendamiento', 'Mensual', 'Activo', 900321457,
        DATE_FORMAT(MAKEDATE(YEAR(CURDATE()), 1), '%Y/%m/%d'),
        DATE_FORMAT(MAKEDATE(YEAR(CURDATE()) + 1, 1) - INTERVAL 1 DAY, '%Y/%m/%d'),
        1, 1, 5000, 450000, 5001, 10000, 35),
       (12, '1002', 'Servicio técnico', 'Trimestral', 'Activo', 0,
        DATE_FORMAT(MAKEDATE(YEAR(CURDATE()), 1), '%Y/%m/%d'),
        DATE_FORMAT(MAKEDATE(YEAR(CURDATE()) + 1, 1) - INTERVAL 1 DAY, '%Y/%m/%d'),
        0, 0, 0, 0, 0, 0, 0);
INSERT INTO mae_lumb_contratos_lineas
  (empresa, cto_num, lcto_equipo, lcto_num_servicio, lcto_serie, lcto_cargo_basico, lcto_copias,
   lcto_val_copia, lcto_ultima_lectura, lcto_contacto, lcto_ubicacion)
SELECT 12, '1001', l.equipo, l.servicio, l.serie, l.cargo, l.copias, l.valor, l.lectura,
       l.contacto, l.ubicacion
  FROM (SELECT 'MP-2014' equipo, '1' servicio, 'LMN-20-0457' serie, '120000' cargo,
               '2000' copias, '30' valor, '1500' lectura, 'ANA GÓMEZ' contacto,
               'PISO 2' ubicacion
        UNION ALL SELECT 'MP-3055', '2', 'LMN-30-0118', '150000', '3000', '28', '800',
               'LUIS PÉREZ', 'RECEPCIÓN') l
 WHERE NOT EXISTS (SELECT 1 FROM mae_lumb_contratos_lineas x WHERE x.empresa = 12);

-- The sterilisation centre's instruments.
INSERT IGNORE INTO mae_instrumental (empresa, cod, nombre, frecuencia)
VALUES (13, 'PK14', 'PINZA KELLY CURVA 14 CM', 25), (13, 'TM16', 'TIJERA METZENBAUM 16 CM', 30),
       (13, 'SC03', 'MANGO DE BISTURÍ No. 3', 50);

-- The building: two towers, a flat and a parking model, units in each tower.
INSERT IGNORE INTO mae_zonas (empresa, cod, nombre)
VALUES (14, 'TA', 'TORRE A'), (14, 'TB', 'TORRE B');
INSERT IGNORE INTO proph_mae_coef (empresa, cod, nom, tipo_inm, area, coeficiente, valor)
VALUES (14, 'AP72', 'APARTAMENTO 72 M2', '01', 72, 2.150, 385000),
       (14, 'PQ12', 'PARQUEADERO 12 M2', '05', 12, 0.250, 45000);
INSERT IGNORE INTO proph_mae_inm (empresa, cod, zona, numero, modelo, cobrar_a)
VALUES (14, 'TA101', 'TA', '101', 'AP72', 'P'), (14, 'TA102', 'TA', '102', 'AP72', 'P'),
       (14, 'TB101', 'TB', '101', 'AP72', 'P'), (14, 'TAP01', 'TA', 'P01', 'PQ12', 'P');
