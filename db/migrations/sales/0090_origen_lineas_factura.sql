-- The source of an invoice line loaded from a prior document: the year, the
-- header, the line and the lot row it came from (0 for a typed line). The
-- save marks each source line with the quantity of the invoice line still
-- carrying it.
ALTER TABLE tmp_detalle_inv
  ADD COLUMN IF NOT EXISTS tmp_leg_ano SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_leg_cab_id INT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_leg_det_id INT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_leg_lot_id INT UNSIGNED NOT NULL DEFAULT 0;
