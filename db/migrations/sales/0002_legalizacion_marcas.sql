-- The marks an invoice's save leaves on what it legalised, besides the
-- legalised quantity and the line's det_leg_tip/det_leg_num: the invoice's
-- date on the line and, on the prior header, the invoice as text (type
-- blank-padded to 5, a blank, the number). A void or delete clears them.
CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_leg_fec DATE NULL');

CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD COLUMN IF NOT EXISTS cab_num_fac VARCHAR(24) NOT NULL DEFAULT ''''');

-- The file name the QR image of an electronic document is written under, for
-- the invoice print to find it in the QR folder.
ALTER TABLE movinv_cab_fe
  ADD COLUMN IF NOT EXISTS img_nom VARCHAR(256) NOT NULL DEFAULT '' AFTER fe_qr;
