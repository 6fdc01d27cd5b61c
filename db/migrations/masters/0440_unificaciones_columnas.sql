-- A product's unifications and applications under the columns the stock
-- query reads: unif_cod / mod_cod the product, unif_unif / mod_mod the
-- product unified with it or that it applies to. The rows stay as they are.
ALTER TABLE mae_productos_unif
  RENAME COLUMN IF EXISTS art_codigo TO unif_cod,
  RENAME COLUMN IF EXISTS unif_codigo TO unif_unif;
ALTER TABLE mae_productos_mod
  RENAME COLUMN IF EXISTS art_codigo TO mod_cod,
  RENAME COLUMN IF EXISTS mod_codigo TO mod_mod;
