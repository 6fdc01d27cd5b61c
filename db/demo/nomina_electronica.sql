-- The demo company's electronic payroll: its payroll type NM numbers the
-- documents "NE" 1 to 10000, the adjustments go under their own type NA
-- ("NA"), the payroll software's id is set beside the invoices', and the
-- simulated authority knows that software for the company, with the PIN of
-- the settings, which the payroll's documents are hashed with as the invoices'.
UPDATE mae_comprobantes SET com_fac_pref = 'NE', com_fac_ini = 1, com_fac_fin = 10000
 WHERE empresa = 1 AND com_cod = 'NM';
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_nom_aj,
                                     com_fac_pref, com_fac_ini, com_fac_fin)
VALUES (1, 'NA', 'AJUSTE NÓMINA ELECTRÓNICA', 1, 1, 1, 'NA', 1, 10000);
UPDATE fe_config SET fe_sw_id_nom = '7d1e4c2a-3b5f-4e8a-9c6d-0f2b8a4e6c13' WHERE empresa = 1;
INSERT IGNORE INTO fe_autoridad_software (nit, sw_id, sw_pin)
SELECT e.nit, f.fe_sw_id_nom, f.fe_sw_pin
  FROM empresas e
  JOIN fe_config f ON f.empresa = e.cod
 WHERE e.cod = 1;
