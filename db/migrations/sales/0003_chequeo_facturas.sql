-- What the invoice check reads and marks: the validation mark of a header
-- (cab_bod2: 0 until a clerk validates the invoice by its barcode), the VAT of
-- each line, the taxable base of each sale line and the kind of each
-- accounting line ('CxC' for the receivable of an invoice).
CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD COLUMN IF NOT EXISTS cab_bod2 SMALLINT UNSIGNED NOT NULL DEFAULT 0');

CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_poriva DECIMAL(5,2) NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_inciva TINYINT UNSIGNED NOT NULL DEFAULT 0');

CALL sp_alterar_tablas_anio('movinv_ven_tpl',
  'ADD COLUMN IF NOT EXISTS ven_baseimp DECIMAL(18,4) NOT NULL DEFAULT 0');

CALL sp_alterar_tablas_anio('movctb_det_tpl',
  'ADD COLUMN IF NOT EXISTS lmov_tiplin VARCHAR(10) NOT NULL DEFAULT ''''');
