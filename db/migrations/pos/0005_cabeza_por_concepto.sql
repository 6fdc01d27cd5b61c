-- A sale being captured carries its register in tmp_conc, where each register
-- finds its own work headers to clear; the column that repeated it goes.
ALTER TABLE tmp_cabeza
  DROP INDEX IF EXISTS ix_tmp_cabeza_caja,
  DROP COLUMN IF EXISTS tmp_caja,
  ADD KEY IF NOT EXISTS ix_tmp_cabeza_conc (tmp_empresa, tmp_modulo, tmp_conc(20));
