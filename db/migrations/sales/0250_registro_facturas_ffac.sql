-- The registry's invoice date under the name the balance reports read
-- (ffac): the very date every writer stores in fac_fec, so no row, stored
-- or new, holds one without the other.
ALTER TABLE movinv_rel_facturas
  DROP COLUMN IF EXISTS ffac;
ALTER TABLE movinv_rel_facturas
  ADD COLUMN ffac DATE AS (fac_fec) VIRTUAL;
