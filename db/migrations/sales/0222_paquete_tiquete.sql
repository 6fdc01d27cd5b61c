-- A ticket product's components as its dialog works them out: a base row
-- (the fare typed) or a percentage of the base rows' sum (a fee or a tax).
ALTER TABLE mae_productos_paq
  ADD COLUMN IF NOT EXISTS paq_bs TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS paq_porc DECIMAL(5,2) UNSIGNED NOT NULL DEFAULT 0;
