-- The count sheet keeps the comment and the line concept at the widths the
-- count form types them.
ALTER TABLE movinv_cab_fis MODIFY fis_comenta VARCHAR(255) NOT NULL DEFAULT '';
ALTER TABLE movinv_det_fis MODIFY fis_concepto VARCHAR(100) NOT NULL DEFAULT '';
