-- The electronic payroll: the software PIN of the payroll documents (as
-- fe_sw_pin is the invoices': kept as typed, read only by the definer
-- functions that hash it, teskalfcune and teskalfscnom), and what the
-- builder keeps of each document in its electronic record (movinv_cab_fe,
-- origin 'nom', one per settlement or month document and employee): its kind
-- ('102' the individual payroll, '103' the adjustment that replaces its
-- predecessor), the Colombian legal time it was generated at (the FechaGen
-- an adjustment names) and, for an adjustment, the record it replaces.
ALTER TABLE fe_config
  ADD COLUMN IF NOT EXISTS fe_sw_pin_nom VARCHAR(512) NOT NULL DEFAULT '' AFTER fe_sw_id_nom;

ALTER TABLE movinv_cab_fe
  ADD COLUMN IF NOT EXISTS fe_nom_tipo CHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fe_nom_fecgen DATETIME NULL,
  ADD COLUMN IF NOT EXISTS fe_nom_pred INT UNSIGNED NULL,
  ADD INDEX IF NOT EXISTS ix_movinv_cab_fe_nom (cab_id, fe_origen, fe_nit);

-- The records of payroll documents written before: individual payrolls.
UPDATE movinv_cab_fe SET fe_nom_tipo = '102' WHERE fe_origen = 'nom' AND fe_nom_tipo = '';
