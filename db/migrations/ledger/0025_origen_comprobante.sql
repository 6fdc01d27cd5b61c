-- The document that posted a voucher: its module (mov_origen) and its header
-- id, written by the voucher writer with the rest of the header, so a void or
-- delete of the document finds its voucher by that link.
CALL sp_alterar_tablas_anio('movctb_cab_tpl',
  'ADD COLUMN IF NOT EXISTS mov_origen_id INT UNSIGNED NOT NULL DEFAULT 0,
   ADD KEY IF NOT EXISTS ix_movctb_cab_origen (empresa, mov_origen, mov_origen_id)');
