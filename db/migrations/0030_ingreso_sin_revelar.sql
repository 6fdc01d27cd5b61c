-- The secret from which the login derives a salt for an id no user has, so
-- its answer looks like a user's and tells nobody which ids exist
-- (SP_INGRESO_USUARIO). Drawn once per database; no session reads it
-- (SP_DERECHOS_SESION).
CREATE TABLE IF NOT EXISTS sys_ingreso_secreto (
  id TINYINT UNSIGNED NOT NULL PRIMARY KEY,
  secreto BINARY(32) NOT NULL
);
INSERT IGNORE INTO sys_ingreso_secreto (id, secreto) VALUES (1, RANDOM_BYTES(32));

-- The login's locks were kept in the server's zone; they are kept in UTC now.
UPDATE usuarios SET clave_bloqueo = CONVERT_TZ(clave_bloqueo, @@session.time_zone, '+00:00')
 WHERE clave_bloqueo IS NOT NULL;
