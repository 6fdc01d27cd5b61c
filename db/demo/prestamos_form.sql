-- What the loan form of the demo company shows with its credits: the names
-- of the debtors and co-debtors as the personal pages hold them, the vehicle
-- classes (a product family with its income account) and the brands their
-- guarantees name, a second policy, and a refinancing of credit 1 so that its
-- refinancings' button shows. After prestamos.sql, whose credits it completes.
UPDATE mae_terceros SET TER_1APELLIDO = 'GÓMEZ', TER_2APELLIDO = 'RESTREPO',
       TER_1NOMBRE = 'MARÍA', TER_2NOMBRE = 'FERNANDA', ter_fecnac = '1985-04-12'
 WHERE TER_NIT = 52413987 AND TER_1APELLIDO = '';
UPDATE mae_terceros SET TER_1APELLIDO = 'PÉREZ', TER_2APELLIDO = 'CASTRO',
       TER_1NOMBRE = 'JUAN', TER_2NOMBRE = 'CARLOS', ter_fecnac = '1990-05-17'
 WHERE TER_NIT = 80234561 AND TER_1APELLIDO = '';
UPDATE mae_terceros SET TER_1APELLIDO = 'RODRÍGUEZ', TER_2APELLIDO = 'LÓPEZ',
       TER_1NOMBRE = 'ANDREA', ter_fecnac = '1994-11-03'
 WHERE TER_NIT = 1020456789 AND TER_1APELLIDO = '';

INSERT IGNORE INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso)
VALUES (1, 'MOTOCICLETA', 'MOTOCICLETAS EN GARANTÍA', '421005'),
       (1, 'AUTOMOVIL', 'AUTOMÓVILES EN GARANTÍA', '421005');
INSERT IGNORE INTO mae_prod_gru (empresa, cod, nombre)
VALUES (1, 'AKT', 'AKT'), (1, 'HONDA', 'HONDA'), (1, 'SUZUKI', 'SUZUKI'),
       (1, 'YAMAHA', 'YAMAHA');

INSERT INTO cred_pol_cab (empresa, pol_nom)
SELECT 1, 'INVERSIONES DEL VALLE' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM cred_pol_cab WHERE empresa = 1 AND pol_nom = 'INVERSIONES DEL VALLE');

INSERT INTO cred_creditos_cabr (empresa, id_cred, credr_estado, credr_valcred, credr_fecha,
                                credr_cuotas, credr_tasa, credr_user)
SELECT 1, 1, 'Activo', 3000000, cred_fecha, 3, 1.5, 'demo' FROM cred_creditos_cab
 WHERE empresa = 1 AND id1 = 1
   AND NOT EXISTS (SELECT 1 FROM cred_creditos_cabr WHERE empresa = 1 AND id_cred = 1);
