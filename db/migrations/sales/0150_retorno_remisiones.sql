-- The return of delivered goods: the return voucher types (inventory entries
-- a delivery note's unused goods come back under), the date a note's line was
-- returned, and what each lot row of a note has had returned or taken.
ALTER TABLE mae_comprobantes
  ADD COLUMN IF NOT EXISTS com_rem_retorno TINYINT UNSIGNED NOT NULL DEFAULT 0;

CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_fec_leg DATE NULL');

CALL sp_alterar_tablas_anio('movinv_lot_tpl',
  'ADD COLUMN IF NOT EXISTS lot_leg DECIMAL(16,4) NOT NULL DEFAULT 0');
