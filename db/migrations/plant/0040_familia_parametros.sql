-- The columns the family form keeps on its parameter rows (text, check and
-- list fields of customer orders, image categories) and the key the form and
-- the orders read them by.
ALTER TABLE mae_prod_famp1
  ADD COLUMN IF NOT EXISTS habilita TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS obligar TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS opciones VARCHAR(512) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS filtrar TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS estprod TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS ix_mae_prod_famp1_tipo (empresa, fam, tipo);
