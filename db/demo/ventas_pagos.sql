-- Invoice payments of the demo company: two transport contracts of the
-- opening project's principals, over which a stationery line can be spread,
-- and the account stationery's income for third parties goes to.
INSERT IGNORE INTO mae_proyectos (empresa, cod, nombre, placa, nit)
VALUES (1, 'P002', 'CONTRATO RUTA NORTE', 'TKL-204', 900321457),
       (1, 'P003', 'CONTRATO RUTA SUR', 'TKL-318', 830114562);
UPDATE mae_prod_fam SET puc_ing_ter = '281505' WHERE empresa = 1 AND cod = 'PAPE';
