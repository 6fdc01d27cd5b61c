-- The demo company's payroll: its three employees (the third parties linked
-- as employees in maestros.sql), the payroll concepts and the accounts of
-- the provisions by cost centre, the voucher type of payroll settlements,
-- the year's constants (the company marked exonerated; mail settings without
-- a password), a monthly settlement of January and a fortnightly one of the
-- first half of February with their lines, and two novelty batches.
-- They fall in the latest year the official minimum wage covers, not after
-- this one: a January whose rates are not loaded yet (a new year before its
-- decree's migration) could not have its provisions computed. That year's
-- tables are made for posting the settlements.
SET @nom_ano = IFNULL((SELECT MAX(anio) FROM ref_nom_salario_minimo WHERE anio <= YEAR(CURDATE())),
                      YEAR(CURDATE()));
CALL sp_crear_tablas_anio(@nom_ano);

-- The accounts the payroll posts to (the concepts' and the provisions', the
-- loan instalments' and the bonus' of nomina_novedades.sql too), in the
-- chart of the current year and, copied, of the payroll's year.
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                            puc_ter, puc_cen)
SELECT 1, YEAR(CURDATE()), RPAD(c.cod, 20, '0'), RPAD(c.niveles, 20, '0'), c.nom,
       IF(CHAR_LENGTH(c.cod) >= 6, 'Aux', 'May'), c.nat, IF(LEFT(c.cod, 1) <= '3', 'Bal', 'GyP'),
       IF(CHAR_LENGTH(c.cod) >= 6, 1, 0), IF(CHAR_LENGTH(c.cod) >= 6 AND LEFT(c.cod, 1) = '5', 1, 0)
  FROM (SELECT '1365' cod, '112' niveles, 'CUENTAS POR COBRAR A TRABAJADORES' nom, 'Deb' nat
        UNION ALL SELECT '136525', '1122', 'CALAMIDAD DOMÉSTICA', 'Deb'
        UNION ALL SELECT '2370', '112', 'RETENCIONES Y APORTES DE NÓMINA', 'Cre'
        UNION ALL SELECT '237005', '1122', 'APORTES A ENTIDADES PROMOTORAS DE SALUD', 'Cre'
        UNION ALL SELECT '237006', '1122', 'APORTES A ADMINISTRADORAS DE RIESGOS LABORALES', 'Cre'
        UNION ALL SELECT '237010', '1122', 'APORTES PARAFISCALES', 'Cre'
        UNION ALL SELECT '2380', '112', 'ACREEDORES VARIOS', 'Cre'
        UNION ALL SELECT '238030', '1122', 'FONDOS DE CESANTÍAS Y PENSIONES', 'Cre'
        UNION ALL SELECT '25', '11', 'OBLIGACIONES LABORALES', 'Cre'
        UNION ALL SELECT '2505', '112', 'SALARIOS POR PAGAR', 'Cre'
        UNION ALL SELECT '250505', '1122', 'SALARIOS POR PAGAR', 'Cre'
        UNION ALL SELECT '26', '11', 'PASIVOS ESTIMADOS Y PROVISIONES', 'Cre'
        UNION ALL SELECT '2610', '112', 'PARA OBLIGACIONES LABORALES', 'Cre'
        UNION ALL SELECT '261005', '1122', 'CESANTÍAS', 'Cre'
        UNION ALL SELECT '261010', '1122', 'INTERESES SOBRE CESANTÍAS', 'Cre'
        UNION ALL SELECT '261015', '1122', 'VACACIONES', 'Cre'
        UNION ALL SELECT '261020', '1122', 'PRIMA DE SERVICIOS', 'Cre'
        UNION ALL SELECT '510515', '1122', 'HORAS EXTRAS Y RECARGOS', 'Deb'
        UNION ALL SELECT '510527', '1122', 'AUXILIO DE TRANSPORTE', 'Deb'
        UNION ALL SELECT '510530', '1122', 'CESANTÍAS', 'Deb'
        UNION ALL SELECT '510533', '1122', 'INTERESES SOBRE CESANTÍAS', 'Deb'
        UNION ALL SELECT '510536', '1122', 'PRIMA DE SERVICIOS', 'Deb'
        UNION ALL SELECT '510539', '1122', 'VACACIONES', 'Deb'
        UNION ALL SELECT '510548', '1122', 'BONIFICACIONES', 'Deb'
        UNION ALL SELECT '510568', '1122', 'APORTES A ADMINISTRADORAS DE RIESGOS LABORALES', 'Deb'
        UNION ALL SELECT '510569', '1122', 'APORTES A ENTIDADES PROMOTORAS DE SALUD', 'Deb'
        UNION ALL SELECT '510570', '1122', 'APORTES A FONDOS DE PENSIONES', 'Deb'
        UNION ALL SELECT '510572', '1122', 'APORTES CAJAS DE COMPENSACIÓN FAMILIAR', 'Deb'
        UNION ALL SELECT '510575', '1122', 'APORTES I.C.B.F.', 'Deb'
        UNION ALL SELECT '510578', '1122', 'SENA', 'Deb'
        UNION ALL SELECT '52', '11', 'OPERACIONALES DE VENTAS', 'Deb'
        UNION ALL SELECT '5205', '112', 'GASTOS DE PERSONAL', 'Deb'
        UNION ALL SELECT '520506', '1122', 'SUELDOS', 'Deb'
        UNION ALL SELECT '520530', '1122', 'CESANTÍAS', 'Deb'
        UNION ALL SELECT '520533', '1122', 'INTERESES SOBRE CESANTÍAS', 'Deb'
        UNION ALL SELECT '520536', '1122', 'PRIMA DE SERVICIOS', 'Deb'
        UNION ALL SELECT '520539', '1122', 'VACACIONES', 'Deb'
        UNION ALL SELECT '520568', '1122', 'APORTES A ADMINISTRADORAS DE RIESGOS LABORALES', 'Deb'
        UNION ALL SELECT '520569', '1122', 'APORTES A ENTIDADES PROMOTORAS DE SALUD', 'Deb'
        UNION ALL SELECT '520570', '1122', 'APORTES A FONDOS DE PENSIONES', 'Deb'
        UNION ALL SELECT '520572', '1122', 'APORTES CAJAS DE COMPENSACIÓN FAMILIAR', 'Deb'
        UNION ALL SELECT '520575', '1122', 'APORTES I.C.B.F.', 'Deb'
        UNION ALL SELECT '520578', '1122', 'SENA', 'Deb') c;
CALL sp_copia_maestros('cpc', 1, 1, YEAR(CURDATE()), @nom_ano);
SET @nom_smmlv = IFNULL((SELECT smmlv_cop FROM ref_nom_salario_minimo WHERE anio = @nom_ano), 1750905);
SET @nom_aux = IFNULL((SELECT auxilio_transporte_cop FROM ref_nom_salario_minimo WHERE anio = @nom_ano), 249095);

INSERT IGNORE INTO nom_mae_empleados (empresa, nit, estado, val_sal, cat_arl, cod_suc,
                                      cod_cen, tip_contrato, fec_ini)
VALUES (1, 52413987, 'A', 2400000, 1, 'BOGOT', '10', 'INDEF', MAKEDATE(@nom_ano - 3, 32)),
       (1, 80234561, 'A', @nom_smmlv, 2, 'BOGOT', '20', 'INDEF', MAKEDATE(@nom_ano - 1, 60)),
       (1, 1020456789, 'A', 3800000, 1, 'BOGOT', '30', 'FIJO', MAKEDATE(@nom_ano - 2, 10));

INSERT IGNORE INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_tipo_cal,
                                 nconc_nat, nconc_cta, nconc_valbase)
VALUES (1, 1, 'SUELDO BÁSICO', 'SUELD', 'A', '+', '510506', 1),
       (1, 2, 'AUXILIO DE TRANSPORTE', 'AUXTR', 'A', '+', '510527', 0),
       (1, 10, 'HORAS EXTRAS DIURNAS', 'DEV', 'M', '+', '510515', 1),
       (1, 50, 'APORTE SALUD EMPLEADO', 'PPEPS', 'A', '-', '237005', 0),
       (1, 51, 'APORTE PENSIÓN EMPLEADO', 'PPPEN', 'A', '-', '238030', 0),
       (1, 70, 'INCAPACIDAD GENERAL', 'INCAG', 'M', '+', '510506', 1),
       (1, 99, 'NETO A PAGAR', 'NETO', 'A', '+', '250505', 0);

-- Sales staff's earnings go to the selling expenses; the provisions of every
-- centre to their expense and liability accounts.
INSERT IGNORE INTO nom_mae_ctbcen (empresa, cen_cod, cen_tnom, cen_ctb_deb, cen_ctb_cre)
VALUES (1, '20', 'DEV', '520506', ''), (1, '20', 'SUELD', '520506', ''),
       (1, '20', 'AUXTR', '520506', '');
INSERT IGNORE INTO nom_mae_ctbcen (empresa, cen_cod, cen_tnom, cen_ctb_deb, cen_ctb_cre)
SELECT 1, c.cod, k.tipo, IF(c.cod = '20', CONCAT('52', SUBSTRING(k.deb, 3)), k.deb), k.cre
  FROM mae_centros c
  JOIN (SELECT 'SALUD' AS tipo, '510569' AS deb, '237005' AS cre
        UNION ALL SELECT 'PENS', '510570', '238030' UNION ALL SELECT 'ARL', '510568', '237006'
        UNION ALL SELECT 'CCF', '510572', '237010' UNION ALL SELECT 'ICBF', '510575', '237010'
        UNION ALL SELECT 'SENA', '510578', '237010' UNION ALL SELECT 'CES', '510530', '261005'
        UNION ALL SELECT 'ICES', '510533', '261010' UNION ALL SELECT 'PRIMA', '510536', '261020'
        UNION ALL SELECT 'VAC', '510539', '261015') k
 WHERE c.empresa = 1;

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla,
                                     com_prox, com_nom_liq, com_plantilla)
VALUES (1, 'NM', 'LIQUIDACIÓN DE NÓMINA', 1, 'M', 1, 1, 1, 'COMCTB');

INSERT IGNORE INTO nom_fijos (empresa, ano, sal_minimo, aux_trans, val_uvt, exonerado, mail_host,
                              mail_port, mail_usr, mail_pwd)
VALUES (1, @nom_ano, @nom_smmlv, @nom_aux, 0, 1, 'smtp.comercializadora-andina.co', '587',
        'nomina@comercializadora-andina.co', '');

-- January, monthly: the three employees.
INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, cab_fecha, crea_usuario)
VALUES (1, @nom_ano, 'Mensual', 1, MAKEDATE(@nom_ano, 31), 'demo');
SET @nom_cab = LAST_INSERT_ID();
-- Each employee's salary, the transport aid up to two minimum wages, 4 % and
-- 4 % of the salary for health and pension, and the net to pay.
INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_suc, det_cenc, det_basico, det_conc, det_tmov,
                             det_fecini, det_fecfin, det_dias, det_can, det_valun, det_valtot)
SELECT @nom_cab, x.nit, x.cod_suc, x.cod_cen, x.val_sal, x.conc, x.tmov, MAKEDATE(@nom_ano, 1),
       MAKEDATE(@nom_ano, 31), IF(x.tmov = 'S', 30, 0), 1, x.valor, x.valor
  FROM (SELECT e.nit, e.cod_suc, e.cod_cen, e.val_sal, l.orden, l.conc, l.tmov,
               CASE l.conc WHEN 1 THEN e.val_sal WHEN 2 THEN @nom_aux
                           WHEN 99 THEN e.val_sal + IF(e.val_sal <= 2 * @nom_smmlv, @nom_aux, 0)
                                        - 2 * ROUND(e.val_sal * 0.04)
                           ELSE ROUND(e.val_sal * 0.04) END AS valor
          FROM nom_mae_empleados e
          JOIN (SELECT 1 AS orden, 1 AS conc, 'S' AS tmov UNION ALL SELECT 2, 2, 'S'
                UNION ALL SELECT 3, 50, 'R' UNION ALL SELECT 4, 51, 'R' UNION ALL SELECT 5, 99, 'T') l
         WHERE e.empresa = 1 AND (l.conc <> 2 OR e.val_sal <= 2 * @nom_smmlv)) x
 ORDER BY x.nit, x.orden;

-- The first half of February, fortnightly: the two administration and sales
-- employees, with JUAN's overtime.
INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, cab_fecha, crea_usuario)
VALUES (1, @nom_ano, 'Quincenal', 3, MAKEDATE(@nom_ano, 46), 'demo');
SET @nom_cab = LAST_INSERT_ID();
INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_suc, det_cenc, det_basico, det_conc, det_tmov,
                             det_fecini, det_fecfin, det_dias, det_can, det_valun, det_valtot)
VALUES (@nom_cab, 52413987, 'BOGOT', '10', 2400000, 1, 'S', MAKEDATE(@nom_ano, 32), MAKEDATE(@nom_ano, 46), 15, 1, 1200000, 1200000),
       (@nom_cab, 52413987, 'BOGOT', '10', 2400000, 2, 'S', MAKEDATE(@nom_ano, 32), MAKEDATE(@nom_ano, 46), 15, 1, ROUND(@nom_aux / 2), ROUND(@nom_aux / 2)),
       (@nom_cab, 52413987, 'BOGOT', '10', 2400000, 50, 'R', NULL, NULL, 0, 1, 48000, 48000),
       (@nom_cab, 52413987, 'BOGOT', '10', 2400000, 51, 'R', NULL, NULL, 0, 1, 48000, 48000),
       (@nom_cab, 52413987, 'BOGOT', '10', 2400000, 99, 'T', NULL, NULL, 0, 1, 1104000 + ROUND(@nom_aux / 2), 1104000 + ROUND(@nom_aux / 2)),
       (@nom_cab, 80234561, 'BOGOT', '20', @nom_smmlv, 1, 'S', MAKEDATE(@nom_ano, 32), MAKEDATE(@nom_ano, 46), 15, 1, ROUND(@nom_smmlv / 2), ROUND(@nom_smmlv / 2)),
       (@nom_cab, 80234561, 'BOGOT', '20', @nom_smmlv, 10, 'S', MAKEDATE(@nom_ano, 40), MAKEDATE(@nom_ano, 40), 15, 4, ROUND(@nom_smmlv / 240 * 1.25), 4 * ROUND(@nom_smmlv / 240 * 1.25)),
       (@nom_cab, 80234561, 'BOGOT', '20', @nom_smmlv, 2, 'S', MAKEDATE(@nom_ano, 32), MAKEDATE(@nom_ano, 46), 15, 1, ROUND(@nom_aux / 2), ROUND(@nom_aux / 2)),
       (@nom_cab, 80234561, 'BOGOT', '20', @nom_smmlv, 50, 'R', NULL, NULL, 0, 1, ROUND(@nom_smmlv / 2 * 0.04), ROUND(@nom_smmlv / 2 * 0.04)),
       (@nom_cab, 80234561, 'BOGOT', '20', @nom_smmlv, 51, 'R', NULL, NULL, 0, 1, ROUND(@nom_smmlv / 2 * 0.04), ROUND(@nom_smmlv / 2 * 0.04));
INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_suc, det_cenc, det_basico, det_conc, det_tmov,
                             det_dias, det_can, det_valun, det_valtot)
SELECT @nom_cab, 80234561, 'BOGOT', '20', @nom_smmlv, 99, 'T', 0, 1,
       SUM(IF(det_tmov = 'S', det_valtot, -det_valtot)), SUM(IF(det_tmov = 'S', det_valtot, -det_valtot))
  FROM nom_liqempl_det WHERE cab_id = @nom_cab AND det_nitempl = 80234561;

INSERT IGNORE INTO nom_cab_nov (empresa, nov_ano, nov_frecuencia, nov_periodo)
VALUES (1, @nom_ano, 'M', 1), (1, @nom_ano, 'Q', 3);
INSERT INTO nom_det_nov (nov_id, dnov_empl, dnov_conc, dnov_fecini, dnov_cuotas, dnov_fecfin, dnov_valor)
SELECT nov_id, 1020456789, 70, MAKEDATE(@nom_ano, 12), 0, MAKEDATE(@nom_ano, 14), 253333
  FROM nom_cab_nov WHERE empresa = 1 AND nov_ano = @nom_ano AND nov_frecuencia = 'M' AND nov_periodo = 1;
INSERT INTO nom_det_nov (nov_id, dnov_empl, dnov_conc, dnov_fecini, dnov_cuotas, dnov_fecfin, dnov_valor)
SELECT nov_id, 80234561, 10, MAKEDATE(@nom_ano, 40), 4, MAKEDATE(@nom_ano, 40), 4 * ROUND(@nom_smmlv / 240 * 1.25)
  FROM nom_cab_nov WHERE empresa = 1 AND nov_ano = @nom_ano AND nov_frecuencia = 'Q' AND nov_periodo = 3;
