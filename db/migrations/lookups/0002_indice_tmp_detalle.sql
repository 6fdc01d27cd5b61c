-- The document-balance finders read the open captures' lines of one account
-- and third party.
ALTER TABLE tmp_detalle ADD KEY IF NOT EXISTS ix_tmp_detalle_cuenta_tercero (tmp_cta, tmp_nit);
