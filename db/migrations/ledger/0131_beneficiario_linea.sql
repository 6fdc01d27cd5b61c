-- The party on whose behalf a line's income was received (an invoice of a
-- travel agency imported from a workbook names it per line): on the year
-- template and every existing year; 0 none.
CALL sp_alterar_tablas_anio('movctb_det_tpl',
  'ADD COLUMN IF NOT EXISTS lmov_beneficiario BIGINT UNSIGNED NOT NULL DEFAULT 0');
