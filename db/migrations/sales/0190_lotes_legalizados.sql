-- The lot row of a prior line an invoice took from (0 none), so that voiding
-- the invoice gives the lot row back what it took as well as the line.
ALTER TABLE movinv_leg
  ADD COLUMN IF NOT EXISTS leg_lot_id INT UNSIGNED NOT NULL DEFAULT 0 AFTER leg_det_id;
