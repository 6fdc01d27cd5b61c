-- The full text a protected tool ran (a free SQL statement), beside the
-- outcome its procedures set (SP_AUDITA_PROCESO, SP_AUDITA_RESULTADO).
ALTER TABLE aud_log ADD COLUMN IF NOT EXISTS texto MEDIUMTEXT NULL;
