-- Indexes of the movement reports, on the year templates and every existing
-- year: a voucher's sums read from the index alone (the unbalanced vouchers of
-- the error check), and the third parties' key reached through vterceros.
CALL sp_alterar_tablas_anio('movctb_det_tpl',
  'ADD KEY IF NOT EXISTS ix_movctb_det_mov_sumas (mov_id, lmov_debito, lmov_credito)');
