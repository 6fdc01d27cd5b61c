-- The consignment legalisation: each line of a legalisation voucher names the
-- entry line it legalised (det_id_leg), so its reversal can give the quantity
-- back; and the lines of a warehouse read by product (the pending list's
-- stock of the legalising warehouse, the consignment purchase).
CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_id_leg INT UNSIGNED NOT NULL DEFAULT 0');
CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD INDEX IF NOT EXISTS ix_movinv_det_bodega (det_bod, det_cod)');
