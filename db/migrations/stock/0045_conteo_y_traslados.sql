-- What the count sheet and the other-movement print read that the stock tables lacked.

-- The consolidated count of a counted line: what the count settles on from
-- its up to four counts, printed on the count sheet beside them.
ALTER TABLE movinv_det_fis
  ADD COLUMN IF NOT EXISTS fis_consolida DECIMAL(16,4) NOT NULL DEFAULT 0 AFTER fis_c4;

-- The origin warehouse of a transfer, which the other-movement print shows as
-- the counterpart of a voucher type that names a warehouse ('Bodega').
CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD COLUMN IF NOT EXISTS cab_bod1 SMALLINT UNSIGNED NOT NULL DEFAULT 0');
