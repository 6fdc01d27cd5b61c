-- The purchase of consigned goods: a bought movement line keeps the date of
-- the movement it legalised beside the purchase voucher's type and number.
CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_fec_leg DATE NULL');
