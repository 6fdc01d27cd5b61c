-- The inventory balance reports. A delivery-note line carries the invoice
-- that took it (det_com_fac, det_num_fac, matched to movinv_rel_facturas'
-- tfac and nfac) and det_can_fac, the quantity that invoice took, which the
-- balances add back when the invoice is dated after the cut-off. No form
-- writes them yet: they stay blank and 0 until one does. The lot expiry
-- report reads the lots by expiry date and lot.
CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_can_fac DECIMAL(16,4) NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_com_fac VARCHAR(5) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS det_num_fac VARCHAR(18) NOT NULL DEFAULT ''''');

CALL sp_alterar_tablas_anio('movinv_lot_tpl',
  'ADD KEY IF NOT EXISTS ix_movinv_lot_vence (lot_fecven, lot_lote)');
