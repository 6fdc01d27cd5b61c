-- A sales document has one electronic record: fe_documento names the
-- inventory document of a record of origin 'inv' (NULL for the payroll's and
-- the support documents', which name headers of other tables and come
-- several to a header), and the unique key keeps a second record of the same
-- document out even when two sessions write one at the same moment
-- (sp_fe_registro refuses it first, in words).
ALTER TABLE movinv_cab_fe
  ADD COLUMN IF NOT EXISTS fe_documento INT UNSIGNED
    AS (IF(fe_origen = 'inv', cab_id, NULL)) PERSISTENT,
  ADD UNIQUE KEY IF NOT EXISTS ux_movinv_cab_fe_documento (cab_ano, fe_documento);
