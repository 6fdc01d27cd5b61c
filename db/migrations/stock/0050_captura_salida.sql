-- The issue capture's work lines carry the kit they came from (kit product
-- and kit number), which the save writes to the movement lines. The kit
-- table keeps each component by lot with its expiry; the kit administration
-- adds the same columns with the same definitions.
ALTER TABLE tmp_detalle_inv
  ADD COLUMN IF NOT EXISTS tmp_kit VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_num_kit VARCHAR(20) NOT NULL DEFAULT '';

ALTER TABLE movinv_kit
  ADD COLUMN IF NOT EXISTS lote VARCHAR(30) NOT NULL DEFAULT '' AFTER art_codigo,
  ADD COLUMN IF NOT EXISTS vence DATE NOT NULL DEFAULT '9999-12-31' AFTER lote;
