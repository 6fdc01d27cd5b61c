-- The account of a product family's income for third parties (mandates),
-- which the distribution of an invoice line over projects starts from.
ALTER TABLE mae_prod_fam
  ADD COLUMN IF NOT EXISTS puc_ing_ter VARCHAR(20) NOT NULL DEFAULT '';
