-- The registry's invoice date, ffac, is the one the balance reports read;
-- the saves write it beside fac_fec, which the electronic documents and the
-- returns read. The rows stored before take theirs from fac_fec.
UPDATE movinv_rel_facturas SET ffac = fac_fec WHERE ffac IS NULL AND fac_fec IS NOT NULL;
