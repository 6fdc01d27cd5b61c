-- Alerts and notifications shown on the main menu (sp_consulta_alertas).
-- ref_alertas: the kinds of alert the user administration can give a user
-- (usu_alertas holds who sees which).
CREATE TABLE ref_alertas (
  alerta_id VARCHAR(50) NOT NULL PRIMARY KEY,
  alerta_nombre VARCHAR(100) NOT NULL DEFAULT ''
);

INSERT INTO ref_alertas (alerta_id, alerta_nombre) VALUES
  ('AVISOS', 'Avisos del administrador del sistema');

-- The messages themselves. tipo is 'alerta', 'notifica' or 'informa' (the colour of
-- the row). A blank usu_id means every user of the company; a message with an
-- alerta_id is shown only to users given that alert in usu_alertas. Messages show
-- from desde (inclusive) to hasta (inclusive); NULL leaves that end open.
CREATE TABLE mae_alertas (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  usu_id VARCHAR(20) NOT NULL DEFAULT '',
  alerta_id VARCHAR(50) NULL,
  tipo VARCHAR(10) NOT NULL DEFAULT 'informa',
  origen VARCHAR(50) NOT NULL DEFAULT '',
  mensaje VARCHAR(255) NOT NULL DEFAULT '',
  desde DATE NULL,
  hasta DATE NULL,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  KEY ix_mae_alertas_empresa (empresa, usu_id)
);

-- Published patches, read by the patch check at start-up: 'sql' database patches
-- and 'ftp' program patches; a larger id is newer.
CREATE TABLE parches (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  proceso VARCHAR(3) NOT NULL,
  descripcion VARCHAR(200) NOT NULL DEFAULT '',
  fecha DATETIME NULL,
  KEY ix_parches_proceso (proceso, id)
);
