-- The lines' index by voucher carries the account beside the amounts, on the
-- year templates and every existing year: the trial balance of a date range
-- reads the lines of its cut months by their vouchers (the headers by date)
-- from this index alone, where it read each line's row by its key after the
-- index. It takes the place of the voucher's sums index (mov_id, debit,
-- credit), which it still serves, so a save writes no more index entries.
CALL sp_alterar_tablas_anio('movctb_det_tpl',
  'ADD KEY IF NOT EXISTS ix_movctb_det_mov_cta_sumas (mov_id, lmov_cta, lmov_debito, lmov_credito), DROP KEY IF EXISTS ix_movctb_det_mov_sumas');
