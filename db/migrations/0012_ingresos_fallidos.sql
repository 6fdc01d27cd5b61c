-- Wrong passwords at the login: how many in a row (clave_fallos) and, after
-- too many, until when the user is locked (clave_bloqueo, the server's own
-- clock). Only the login procedures write them (db/routines/sp_ingreso.sql):
-- sessions may not write usuarios.
ALTER TABLE usuarios
  ADD COLUMN IF NOT EXISTS clave_fallos SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS clave_bloqueo DATETIME NULL;
