-- Wrong passwords for an id no user has are counted as a user's are, so the
-- login's answers and delays after them (SP_INGRESO_FALLIDO) tell nobody
-- which ids exist. No session reads it (SP_DERECHOS_SESION); a row unused
-- for a day is taken away.
CREATE TABLE IF NOT EXISTS sys_ingreso_fallos (
  id VARCHAR(100) NOT NULL PRIMARY KEY,
  fallos INT NOT NULL DEFAULT 0,
  bloqueo DATETIME NULL,
  ultimo DATETIME NOT NULL DEFAULT '2000-01-01 00:00:00',
  KEY ix_sys_ingreso_fallos_ultimo (ultimo)
);
