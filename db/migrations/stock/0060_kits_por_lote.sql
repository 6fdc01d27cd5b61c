-- A kit holds its components lot by lot: one line per warehouse, component
-- and lot of a numbered kit, so adding the same lot again adds to its line.
-- Lines written before lots were kept are merged into one per component.
ALTER TABLE movinv_kit
  ADD COLUMN IF NOT EXISTS lote VARCHAR(30) NOT NULL DEFAULT '' AFTER art_codigo,
  ADD COLUMN IF NOT EXISTS vence DATE NOT NULL DEFAULT '9999-12-31' AFTER lote;

UPDATE movinv_kit k
  JOIN (SELECT MIN(id) AS id, SUM(cantidad) AS cantidad FROM movinv_kit
        GROUP BY empresa, codkit, numkit, bod, art_codigo, lote HAVING COUNT(*) > 1) d
    ON d.id = k.id
  SET k.cantidad = d.cantidad;

DELETE k FROM movinv_kit k
  JOIN (SELECT MIN(id) AS id, empresa, codkit, numkit, bod, art_codigo, lote FROM movinv_kit
        GROUP BY empresa, codkit, numkit, bod, art_codigo, lote HAVING COUNT(*) > 1) d
    ON d.empresa = k.empresa AND d.codkit = k.codkit AND d.numkit = k.numkit AND d.bod = k.bod
   AND d.art_codigo = k.art_codigo AND d.lote = k.lote AND k.id <> d.id;

ALTER TABLE movinv_kit
  ADD UNIQUE KEY IF NOT EXISTS ux_movinv_kit_lote (empresa, codkit, numkit, bod, art_codigo, lote),
  DROP INDEX IF EXISTS ix_movinv_kit_kit;
