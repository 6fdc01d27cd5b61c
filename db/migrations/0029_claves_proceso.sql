-- The passwords of the protected tools (free SQL statements, the clearing of
-- the 2012 inventory costs): one Argon2id hash per process, set by an
-- administrator in the users program (SP_GRABAR_CLAVE_PROCESO) and handed
-- only to a caller holding the tools' right (SP_CLAVE_PROCESO). Sessions get
-- no right on the table (SP_DERECHOS_SESION). No row: the tool is not enabled.
CREATE TABLE IF NOT EXISTS sys_claves_proceso (
  proceso VARCHAR(20) NOT NULL PRIMARY KEY,
  clave_hash VARCHAR(255) NOT NULL,
  modif_usuario VARCHAR(80) NOT NULL DEFAULT '',
  modif_fecha DATETIME NOT NULL,
  CONSTRAINT ck_sys_claves_proceso CHECK (proceso IN ('SQL', 'COSTOS2012'))
);

-- When each capture began, by the server's clock, so the removal of stale
-- captures can tell one of today from one left behind. Rows already there
-- keep NULL (their age is unknown).
ALTER TABLE tmp_cabeza ADD COLUMN IF NOT EXISTS tmp_creado DATETIME NULL;
ALTER TABLE tmp_cabeza MODIFY COLUMN tmp_creado DATETIME NULL DEFAULT CURRENT_TIMESTAMP;
