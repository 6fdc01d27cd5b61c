-- A project's contract or plate and the NIT of its principal.
ALTER TABLE mae_proyectos
  ADD COLUMN IF NOT EXISTS placa VARCHAR(10) NOT NULL DEFAULT '' AFTER nombre,
  ADD COLUMN IF NOT EXISTS nit BIGINT UNSIGNED NOT NULL DEFAULT 0 AFTER placa,
  ADD CONSTRAINT IF NOT EXISTS ck_mae_proyectos_nit CHECK (nit <= 99999999999999);
