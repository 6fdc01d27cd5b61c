-- A voucher saved on its own carries its capture's save token, unique per
-- company, as inventory documents carry theirs in cab_token: a save whose
-- commit's answer was lost looks it up to learn whether it was stored, and a
-- retry of that capture finds it instead of storing it twice. Vouchers that
-- documents post, and those stored before, leave it NULL.
CALL sp_alterar_tablas_anio('movctb_cab_tpl',
  'ADD COLUMN IF NOT EXISTS mov_token VARCHAR(64) NULL,
   ADD UNIQUE KEY IF NOT EXISTS uk_movctb_cab_token (empresa, mov_token)');
