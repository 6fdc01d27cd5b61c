-- The travel delivery note's capture header keeps the customer's purchase
-- order and its date as its first line left them.
ALTER TABLE tmp_cabeza
  ADD COLUMN IF NOT EXISTS tmp_odc VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_odc_fec VARCHAR(10) NOT NULL DEFAULT '';
