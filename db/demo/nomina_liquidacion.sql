-- What the settlement run needs of the demo payroll: how each employee is
-- paid (the administration and production staff monthly, sales fortnightly)
-- and the concepts of the solidarity fund and the service bonus.
UPDATE nom_mae_empleados SET per_pago = IF(nit = 80234561, 'Q', 'M') WHERE empresa = 1;
INSERT IGNORE INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_tipo_cal,
                                 nconc_nat, nconc_cta, nconc_valbase)
VALUES (1, 40, 'PRIMA DE SERVICIOS', 'DEV', 'A', '+', '510536', 0),
       (1, 52, 'FONDO DE SOLIDARIDAD PENSIONAL', 'DED', 'A', '-', '238030', 0);
