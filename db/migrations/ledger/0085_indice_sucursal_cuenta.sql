-- The receivables summary by branch and the annexes by branch read a
-- branch's lines account by account: the key (branch, account, voucher) on
-- the year template and every existing year.
CALL sp_alterar_tablas_anio('movctb_det_tpl',
  'ADD KEY IF NOT EXISTS ix_movctb_det_suc_cta (lmov_suc, lmov_cta, mov_id)');
