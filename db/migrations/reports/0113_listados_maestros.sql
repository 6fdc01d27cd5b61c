-- What the master listings read and the masters lacked: the voucher type's
-- inflation-adjustment process flag (com_aji, beside com_not, com_rdc ...),
-- and the inventory adjustment accounts of groups and subgroups, which the
-- family already keeps (puc_aji_deb raw material, puc_aji_cre in process,
-- puc_aji_cos finished goods), so a group or subgroup that supplies its
-- products' accounts supplies these too.
ALTER TABLE mae_comprobantes
  ADD COLUMN IF NOT EXISTS com_aji TINYINT UNSIGNED NOT NULL DEFAULT 0;

ALTER TABLE mae_prod_gru
  ADD COLUMN IF NOT EXISTS puc_aji_deb VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_aji_cre VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_aji_cos VARCHAR(20) NOT NULL DEFAULT '';

ALTER TABLE mae_prod_sub
  ADD COLUMN IF NOT EXISTS puc_aji_deb VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_aji_cre VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS puc_aji_cos VARCHAR(20) NOT NULL DEFAULT '';
