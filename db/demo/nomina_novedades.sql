-- What the novelties need of the demo payroll: concepts whose value the
-- user gives (a bonus, the vacations, a loan instalment, the night overtime
-- by its hours at the surcharge in force) beside the day overtime and the
-- incapacity, and the incapacity bands of the payroll's year for the
-- kind "INCAG": the first two days at the employer's 66.67 %, then the health
-- fund's 66.67 % to day 90 and 50 % to day 180.
INSERT IGNORE INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_tipo_cal,
                                 nconc_tipo_val, nconc_nat, nconc_cta, nconc_valbase)
VALUES (1, 20, 'BONIFICACIÓN POR RESULTADOS', 'DEV', 'M', 'V', '+', '510548', 0),
       (1, 60, 'PRÉSTAMO A EMPLEADOS', 'PRESN', 'M', 'V', '-', '136525', 0),
       (1, 80, 'VACACIONES DISFRUTADAS', 'PPVAC', 'M', 'D', '+', '510539', 1);
INSERT IGNORE INTO nom_fijos_incap (empresa, ano, inc_id, inc_tipo, inc_dia_desde, inc_dia_hasta,
                                    inc_pct_pago, inc_pct_cobro)
VALUES (1, @nom_ano, 1, 'INCAG', 1, 2, 66.67, 0),
       (1, @nom_ano, 2, 'INCAG', 3, 90, 66.67, 66.67),
       (1, @nom_ano, 3, 'INCAG', 91, 180, 50, 50);
INSERT IGNORE INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_tipo_cal,
                                 nconc_tipo_val, nconc_nat, nconc_cta, nconc_valbase,
                                 nconc_horas_base, nconc_recargo)
VALUES (1, 11, 'HORAS EXTRAS NOCTURNAS', 'DEV', 'M', 'H', '+', '510515', 1, 100,
        'RECARGO-EXTRA-NOCTURNA');
