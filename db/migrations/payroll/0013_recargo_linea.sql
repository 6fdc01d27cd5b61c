-- The surcharges a settlement line of hours was paid with, when the
-- settlement split the novelty by its clock time: each part is day or night
-- and working or rest day, so one concept's parts carry surcharges of their
-- own (the ref_nom_jornada parameters, comma-separated) and their percentage
-- in force on the part's day. A line not split keeps '' and NULL: its
-- concept's surcharges hold. The month's electronic document and the
-- adjustment copy keep them too.
ALTER TABLE nom_liqempl_det
  ADD COLUMN IF NOT EXISTS det_recargo VARCHAR(200) NOT NULL DEFAULT '' AFTER det_valtot,
  ADD COLUMN IF NOT EXISTS det_pctrec DECIMAL(8,2) NULL AFTER det_recargo;
ALTER TABLE nom_liqempl_detaj
  ADD COLUMN IF NOT EXISTS det_recargo VARCHAR(200) NOT NULL DEFAULT '' AFTER det_valtot,
  ADD COLUMN IF NOT EXISTS det_pctrec DECIMAL(8,2) NULL AFTER det_recargo;
