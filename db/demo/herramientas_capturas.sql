-- A capture left behind by a form that stopped two days before the demo day
-- (an accounting voucher of the demo company with two lines), for the
-- removal of stale captures ("Herramientas", "Eliminar Comprobantes
-- Temporales de Intercambio").
INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, tmp_fecha,
                        tmp_hoy)
VALUES (1, 'CTB', 'auxiliar', 'CG', '', CURDATE() - INTERVAL 2 DAY, NOW() - INTERVAL 2 DAY);
SET @demo_captura = LAST_INSERT_ID();
INSERT INTO tmp_detalle (tmp_id, tmp_cta, tmp_comenta, tmp_debito, tmp_credito)
VALUES (@demo_captura, '110505', 'Captura interrumpida', 50000, 0),
       (@demo_captura, '130505', 'Captura interrumpida', 0, 50000);
