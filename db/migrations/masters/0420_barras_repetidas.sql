-- The barcode list adds a product's extra barcode each time one is stored,
-- the same barcode again or one another product holds included: a row has
-- an id of its own. Barcodes are looked up by company and barcode.
ALTER TABLE mae_prod_bar
  DROP INDEX IF EXISTS uk_mae_prod_bar,
  DROP PRIMARY KEY,
  ADD COLUMN bar_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  ADD PRIMARY KEY (bar_id),
  ADD KEY ix_mae_prod_bar_producto (empresa, bar_cod, bar_bar);
