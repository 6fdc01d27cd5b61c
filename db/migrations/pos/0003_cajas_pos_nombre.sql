-- The masters browser lists a company's registers by description.
ALTER TABLE mae_cajapos ADD KEY IF NOT EXISTS ix_mae_cajapos_descripcion (empresa, caja_descripcion);
