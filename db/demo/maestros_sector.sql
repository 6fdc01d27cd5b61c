-- The demo company's masters of particular trades: a travel agency's
-- distribution systems, trip types and destinations, a surgical instrument,
-- and the unit kinds of the condominium annex's models.
INSERT IGNORE INTO mae_gds (empresa, cod, nombre)
VALUES (1, 'AMA', 'AMADEUS'), (1, 'SAB', 'SABRE');
INSERT IGNORE INTO mae_tipoviaje (empresa, cod, nombre)
VALUES (1, 'NAL', 'NACIONAL'), (1, 'INT', 'INTERNACIONAL');
INSERT IGNORE INTO mae_destino (empresa, cod, nombre)
VALUES (1, 'CTG', 'CARTAGENA DE INDIAS'), (1, 'SMR', 'SANTA MARTA'), (1, 'MDE', 'MEDELLÍN');
INSERT IGNORE INTO mae_instrumental (empresa, cod, nombre, frecuencia)
VALUES (1, 'PK14', 'PINZA KELLY CURVA 14 CM', 25);

-- The models name their kind by its code in ref_tipoinm.
UPDATE proph_mae_coef SET tipo_inm = '04' WHERE empresa = 1 AND cod = 'OF60' AND tipo_inm = 'OFICINA';
UPDATE proph_mae_coef SET tipo_inm = '03' WHERE empresa = 1 AND cod = 'LC30' AND tipo_inm = 'LOCAL';
