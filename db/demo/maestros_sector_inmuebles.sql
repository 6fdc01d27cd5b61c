-- The condominium annex's units on the demo company: an owner and a tenant
-- among its third parties, parking places and a storage room (units of kinds
-- 5 and 6), and office N-501 with its people, pet, parking place, vehicle,
-- storage room and supplier.
INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid)
VALUES (52413987, 6), (80234561, 6), (1020456789, 7);

INSERT IGNORE INTO proph_mae_coef (empresa, cod, nom, tipo_inm, area, coeficiente, valor)
VALUES (1, 'PQ', 'PARQUEADERO CUBIERTO', '05', 12.5, 0.150, 45000),
       (1, 'DP', 'DEPÓSITO 3 M2', '06', 3, 0.050, 15000);
INSERT IGNORE INTO proph_mae_inm (empresa, cod, zona, numero, modelo, cobrar_a)
VALUES (1, 'NORTE1001', 'NORTE', '1001', 'PQ', 'P'), (1, 'NORTE1002', 'NORTE', '1002', 'PQ', 'P'),
       (1, 'NORTE2001', 'NORTE', '2001', 'DP', 'P');

UPDATE proph_mae_inm
   SET matricula = '50N-20345678', chip = 'AAA0123ABCD', propietario = 52413987,
       arrendatario = 1020456789, telefono = '6016543210', celular = '3201234567',
       cobrar_a = 'A', email = 'andrea.rodriguez@correo.co'
 WHERE empresa = 1 AND cod = 'N-501';

INSERT INTO proph_mae_familia (empresa, cod, doc_id, nombre, parentesco, fecha_nac)
VALUES (1, 'N-501', 1020456789, 'RODRÍGUEZ LÓPEZ ANDREA', 'Titular', '1990-04-12'),
       (1, 'N-501', 1020987654, 'LÓPEZ RODRÍGUEZ SANTIAGO', 'Hijo', '2015-09-30');
INSERT INTO proph_mae_mascotas (empresa, cod, descripcion, vacunas)
VALUES (1, 'N-501', 'Perro criollo, mediano', 'Rabia y parvovirus al día');
INSERT INTO proph_mae_parq (empresa, cod, parq_zona, parq_par, parq_estado, parq_valor)
VALUES (1, 'N-501', 'NORTE', 'NORTE1001', 'Arrendado Admin', 80000);
INSERT INTO proph_mae_vehiculos (empresa, cod, placa, marca, tipo, color)
VALUES (1, 'N-501', 'KDM482', 'Chevrolet', 'Automóvil', 'Gris');
INSERT INTO proph_mae_dep (empresa, cod, depo_zona, depo_cod)
VALUES (1, 'N-501', 'NORTE', 'NORTE2001');
INSERT INTO proph_mae_prove (empresa, cod, nom_prov, servicio)
VALUES (1, 'N-501', 'ASEO INTEGRAL LTDA', 'Limpieza de oficinas');
