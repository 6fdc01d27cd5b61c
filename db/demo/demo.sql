-- Demo company for ./teskal run, written once into a database that holds no
-- documents yet (the migrator keeps the mark). No users: the first login
-- creates the administrator. The NIT is fictitious, with its DIAN check digit
-- (901458732-8).
INSERT IGNORE INTO empresas
  (cod, tipo_ctb, emp_pcga, tipo, nit, dv, clasenit, rsocial, direccion, telefono, fax,
   departamento, municipio, email, web, reg_mercantil, resp_iva, reg_iva, agente_ret, granc,
   autoret, resp_ica, bod, suc, cen, zon, tipoconex, actividad1, emp_color, crea_usuario,
   crea_fecha)
VALUES
  (1, 'PCGA', 0, 'General', 901458732, 8, '31', 'COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.',
   'CALLE 72 No. 10-34 OF. 501', '6017458200', '', '11', '001',
   'contabilidad@andinasuministros.com.co', 'www.andinasuministros.com.co', '03456789',
   1, 'C', 1, 0, 0, 1, 1, 'BOGOT', '20', 'NORTE', 'Local', '4659', 15787740, 'demo', NOW());

INSERT IGNORE INTO mae_sucursales (empresa, cod, nombre, direccion, telefono, depto, muni,
                            crea_usuario, crea_fecha)
VALUES (1, 'BOGOT', 'PRINCIPAL BOGOTÁ', 'CALLE 72 No. 10-34 OF. 501', '6017458200', '11', '001',
        'demo', NOW());

-- The warehouse keeps its stock and takes documents.
INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes, crea_usuario, crea_fecha)
VALUES (1, 1, 'BODEGA PRINCIPAL', 1, 1, 'demo', NOW());

INSERT IGNORE INTO mae_alertas (empresa, tipo, origen, mensaje, crea_usuario, crea_fecha)
VALUES (1, 'informa', 'Teskal', 'Empresa de demostración: los datos son de ejemplo.', 'demo',
        NOW());
