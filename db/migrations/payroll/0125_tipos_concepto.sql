-- The concept kinds the novelties and the payslip editor act on: the salary
-- and transport allowance (recalculated by days), the employee's health and
-- pension contributions, the three incapacities (general, work-related,
-- maternity), the vacations taken, loans and savings.
INSERT IGNORE INTO ref_nom_tipos (tnom_tip, tnom_nom) VALUES
  ('SUELD', 'Sueldo'),
  ('AUXTR', 'Auxilio de transporte'),
  ('PPEPS', 'Aporte a salud del empleado'),
  ('PPPEN', 'Aporte a pensión del empleado'),
  ('INCAG', 'Incapacidad general'),
  ('INCAL', 'Incapacidad laboral'),
  ('INCAM', 'Licencia de maternidad'),
  ('PPVAC', 'Vacaciones disfrutadas'),
  ('PRESN', 'Préstamo de nómina'),
  ('PRESP', 'Préstamo personal'),
  ('AHORR', 'Ahorro');

-- The single incapacity kind "INC" was paid as a general incapacity: its
-- concepts, bands, accounts and incapacities become "INCAG", so every one
-- is paid and posted as before. A company already holding "INCAG" bands or
-- accounts keeps its own.
UPDATE nom_mae_conc SET nconc_tnom = 'INCAG' WHERE nconc_tnom = 'INC';
UPDATE nom_det_incap SET inc_tipo = 'INCAG' WHERE inc_tipo = 'INC';
UPDATE nom_fijos_incap i SET i.inc_tipo = 'INCAG'
 WHERE i.inc_tipo = 'INC'
   AND NOT EXISTS (SELECT 1 FROM (SELECT empresa, ano FROM nom_fijos_incap
                                   WHERE inc_tipo = 'INCAG') g
                    WHERE g.empresa = i.empresa AND g.ano = i.ano);
UPDATE IGNORE nom_mae_ctbcen SET cen_tnom = 'INCAG' WHERE cen_tnom = 'INC';

-- A concept of kind "VAC" was taken as vacations taken: it becomes "PPVAC",
-- its accounts by cost centre copied so its lines post where they did. The
-- "VAC" rows stay: the vacation provision posts by them.
INSERT IGNORE INTO nom_mae_ctbcen (empresa, cen_cod, cen_tnom, cen_ctb_deb, cen_ctb_cre)
SELECT c.empresa, c.cen_cod, 'PPVAC', c.cen_ctb_deb, c.cen_ctb_cre
  FROM nom_mae_ctbcen c
 WHERE c.cen_tnom = 'VAC'
   AND EXISTS (SELECT 1 FROM nom_mae_conc n WHERE n.empresa = c.empresa AND n.nconc_tnom = 'VAC');
UPDATE nom_mae_conc SET nconc_tnom = 'PPVAC' WHERE nconc_tnom = 'VAC';

-- "INC" names nothing once nothing carries it.
DELETE FROM ref_nom_tipos
 WHERE tnom_tip = 'INC'
   AND NOT EXISTS (SELECT 1 FROM nom_mae_conc WHERE nconc_tnom = 'INC')
   AND NOT EXISTS (SELECT 1 FROM nom_mae_ctbcen WHERE cen_tnom = 'INC')
   AND NOT EXISTS (SELECT 1 FROM nom_fijos_incap WHERE inc_tipo = 'INC');
