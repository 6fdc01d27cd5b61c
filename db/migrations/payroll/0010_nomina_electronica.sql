-- The kind of the withholding-tax deduction concept: the electronic
-- payroll puts its lines in RetencionFuente.
INSERT IGNORE INTO ref_nom_tipos (tnom_tip, tnom_nom) VALUES ('RTEFT', 'Retención en la fuente');
