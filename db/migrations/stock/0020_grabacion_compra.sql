-- What a stored purchase records beyond the invoice's columns: the line's
-- discount percent and its whole comment (a capture's line takes 500
-- characters), and the workshop's equipment as each serial bought registers
-- it (its warranty and the product it is).

CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_desc_por DECIMAL(6,3) NOT NULL DEFAULT 0,
   MODIFY COLUMN det_comenta VARCHAR(500) NOT NULL DEFAULT ''''');

ALTER TABLE taller_equipos
  ADD COLUMN IF NOT EXISTS eq_ref VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS eq_motor VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS eq_placa VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS eq_chasis VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS eq_color VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS eq_anom SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS eq_anof SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS eq_grupo SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS eq_fecg DATE NULL,
  ADD COLUMN IF NOT EXISTS eq_kmg INT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mod_usuario VARCHAR(20) NOT NULL DEFAULT '';
