-- The workshop of the demo company: two equipment groups, three reasons for
-- entry, five parts inspected at reception, three motorcycles of the serial
-- product IR-004 (one of each group, one more of the first) and two work
-- orders of the last days, the first with its reception, a comment and its
-- delivery, the second received and commented on. Written once with the demo.
INSERT INTO taller_grupos (empresa, gru_nombre, gru_path)
VALUES (1, 'MOTOCICLETAS DE REPARTO', '/srv/teskal/fotos/reparto');
SET @tal_gru1 = LAST_INSERT_ID();
INSERT INTO taller_grupos (empresa, gru_nombre, gru_path)
VALUES (1, 'MOTOCICLETAS PARTICULARES', '/srv/teskal/fotos/particulares');
SET @tal_gru2 = LAST_INSERT_ID();

INSERT INTO taller_motivos (empresa, mot_motivo) VALUES (1, 'MANTENIMIENTO PREVENTIVO');
SET @tal_mot1 = LAST_INSERT_ID();
INSERT INTO taller_motivos (empresa, mot_motivo) VALUES (1, 'REVISIÓN DE GARANTÍA');
SET @tal_mot2 = LAST_INSERT_ID();
INSERT INTO taller_motivos (empresa, mot_motivo) VALUES (1, 'REPARACIÓN POR COLISIÓN');

INSERT INTO taller_partes_estado (empresa, epar_nom, epar_can)
VALUES (1, 'ESPEJOS RETROVISORES', 2), (1, 'DIRECCIONALES', 4), (1, 'LLANTAS', 2),
       (1, 'BATERÍA', 1), (1, 'BAÚL', 1);
SET @tal_par1 = (SELECT MIN(epar_id) FROM taller_partes_estado WHERE empresa = 1);

INSERT INTO taller_equipos (empresa, eq_ref, eq_motor, eq_placa, eq_serie, eq_marca, eq_chasis,
                            eq_color, eq_anom, eq_anof, eq_grupo, eq_fecg, eq_kmg, crea_usuario)
VALUES (1, 'IR-004', 'MT150-884120', 'KLM45E', 'TAL-9C2001', 'ANDINA MOTOS',
        '9C2KD0810R2884120', 'ROJO', 2025, 2024, @tal_gru1, CURDATE() + INTERVAL 1 YEAR, 20000,
        'admin');
SET @tal_eq1 = LAST_INSERT_ID();
INSERT INTO taller_equipos (empresa, eq_ref, eq_motor, eq_placa, eq_serie, eq_marca, eq_chasis,
                            eq_color, eq_anom, eq_anof, eq_grupo, eq_fecg, eq_kmg, crea_usuario)
VALUES (1, 'IR-004', 'MT150-884377', 'KLM46E', 'TAL-9C2002', 'ANDINA MOTOS',
        '9C2KD0810R2884377', 'NEGRO', 2025, 2024, @tal_gru1, CURDATE() + INTERVAL 1 YEAR, 20000,
        'admin');
INSERT INTO taller_equipos (empresa, eq_ref, eq_motor, eq_placa, eq_serie, eq_marca, eq_chasis,
                            eq_color, eq_anom, eq_anof, eq_grupo, eq_fecg, eq_kmg, crea_usuario)
VALUES (1, 'IR-004', 'MT150-901003', 'XYZ12F', 'TAL-9C2003', 'ANDINA MOTOS',
        '9C2KD0810R2901003', 'AZUL', 2024, 2023, @tal_gru2, CURDATE() + INTERVAL 6 MONTH, 10000,
        'admin');
SET @tal_eq3 = LAST_INSERT_ID();

-- Orders 1 and 2; the counter gives the next one, 3.
INSERT INTO taller_consecutivos (empresa, con_id, con_entrada) VALUES (1, 1, 3);
INSERT INTO taller_movimiento (empresa, mov_id, mov_fecha, mov_motivo, mov_ter, mov_placa,
                               mov_estado, mov_tipomov, mov_ing, mov_fecentrega, mov_horentrega,
                               mov_fecrealentrega, mov_quien, mov_qtel, crea_usuario)
VALUES (1, 1, CURDATE() - INTERVAL 3 DAY, @tal_mot1, 901245873, @tal_eq1, 'Entregado', 'Entrada',
        52413987, CURDATE() - INTERVAL 2 DAY, '17:00:00',
        TIMESTAMP(CURDATE() - INTERVAL 2 DAY, '16:40:00'), 'CARLOS RUIZ', '3156001122', 'admin'),
       (1, 2, CURDATE() - INTERVAL 1 DAY, @tal_mot2, 52413987, @tal_eq3, 'Activo', 'Entrada',
        52413987, CURDATE() + INTERVAL 1 DAY, '12:00:00',
        TIMESTAMP(CURDATE() + INTERVAL 1 DAY, '12:00:00'), 'MARÍA GÓMEZ', '3104567890', 'admin');
INSERT INTO taller_lmovimiento (empresa, lmov_id, lmov_fecha, lmov_hora, lmov_km, lmov_comenta,
                                lmov_ing, lmov_tipomov, crea_usuario)
VALUES (1, 1, CURDATE() - INTERVAL 3 DAY, '08:15:00', 12450,
        'Cambio de aceite y revisión de frenos', 52413987, 'E', 'admin'),
       (1, 1, CURDATE() - INTERVAL 3 DAY, '15:30:00', 12450,
        'Pastillas de freno delanteras cambiadas', 52413987, 'C', 'admin'),
       (1, 1, CURDATE() - INTERVAL 2 DAY, '16:40:00', 12452, 'Entregada al cliente', 52413987,
        'S', 'admin'),
       (1, 2, CURDATE() - INTERVAL 1 DAY, '09:05:00', 3120,
        'Ruido en la caja de cambios', 52413987, 'E', 'admin'),
       (1, 2, CURDATE(), '10:20:00', 3120, 'Se espera el repuesto de la garantía', 52413987, 'C',
        'admin');
INSERT INTO taller_lestpar (empresa, lepar_id, lepar_cod, lepar_com)
VALUES (1, 1, @tal_par1, 'Espejo izquierdo rayado'), (1, 2, @tal_par1 + 2, 'Llanta trasera gastada');
