-- Surgical instruments of a health company and their movements: each
-- dispatch with a delivery note (and later each return) is one row of
-- mae_instrumental_mov; the instrument's state says where it is now.
CREATE TABLE IF NOT EXISTS mae_instrumental (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(20) NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  estado VARCHAR(15) NOT NULL DEFAULT 'Disponible',
  frecuencia INT UNSIGNED NOT NULL DEFAULT 0,
  UNIQUE KEY ux_mae_instrumental (empresa, cod),
  KEY ix_mae_instrumental_estado (empresa, estado)
);

CREATE TABLE IF NOT EXISTS mae_instrumental_mov (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(20) NOT NULL,
  mov_tipdoc VARCHAR(5) NOT NULL DEFAULT '',
  mov_numdoc VARCHAR(20) NOT NULL DEFAULT '',
  mov_ano SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  mov_cab_id BIGINT UNSIGNED NOT NULL DEFAULT 0,
  mov_estado VARCHAR(15) NOT NULL DEFAULT '',
  mov_usos INT NOT NULL DEFAULT 0,
  mov_observa VARCHAR(100) NOT NULL DEFAULT '',
  mov_fecha DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  mov_usuario VARCHAR(100) NOT NULL DEFAULT '',
  KEY ix_mae_instrumental_mov (empresa, cod),
  KEY ix_mae_instrumental_mov_doc (empresa, mov_ano, mov_cab_id)
);
