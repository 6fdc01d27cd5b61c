-- What a condominium unit (proph_mae_inm) keeps in its six lists: the people
-- living in it, its pets, parking places, vehicles, storage rooms and the
-- suppliers serving it. Each row has its own id, given at insert; the unit
-- form updates and deletes rows by company, unit code and id.
CREATE TABLE IF NOT EXISTS proph_mae_familia (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(10) NOT NULL,
  doc_id BIGINT UNSIGNED NOT NULL DEFAULT 0,
  nombre VARCHAR(50) NOT NULL DEFAULT '',
  parentesco VARCHAR(10) NOT NULL DEFAULT '',
  fecha_nac DATE NULL,
  KEY ix_proph_mae_familia (empresa, cod)
);

CREATE TABLE IF NOT EXISTS proph_mae_mascotas (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(10) NOT NULL,
  descripcion VARCHAR(250) NOT NULL DEFAULT '',
  vacunas VARCHAR(250) NOT NULL DEFAULT '',
  KEY ix_proph_mae_mascotas (empresa, cod)
);

CREATE TABLE IF NOT EXISTS proph_mae_parq (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(10) NOT NULL,
  parq_zona VARCHAR(5) NOT NULL DEFAULT '',
  parq_par VARCHAR(10) NOT NULL DEFAULT '',
  parq_estado VARCHAR(15) NOT NULL DEFAULT '',
  parq_valor DECIMAL(16,0) NOT NULL DEFAULT 0,
  KEY ix_proph_mae_parq (empresa, cod)
);

CREATE TABLE IF NOT EXISTS proph_mae_vehiculos (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(10) NOT NULL,
  placa VARCHAR(10) NOT NULL DEFAULT '',
  marca VARCHAR(20) NOT NULL DEFAULT '',
  tipo VARCHAR(20) NOT NULL DEFAULT '',
  color VARCHAR(10) NOT NULL DEFAULT '',
  KEY ix_proph_mae_vehiculos (empresa, cod)
);

CREATE TABLE IF NOT EXISTS proph_mae_dep (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(10) NOT NULL,
  depo_zona VARCHAR(5) NOT NULL DEFAULT '',
  depo_cod VARCHAR(10) NOT NULL DEFAULT '',
  KEY ix_proph_mae_dep (empresa, cod)
);

CREATE TABLE IF NOT EXISTS proph_mae_prove (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(10) NOT NULL,
  nom_prov VARCHAR(100) NOT NULL DEFAULT '',
  servicio VARCHAR(100) NOT NULL DEFAULT '',
  KEY ix_proph_mae_prove (empresa, cod)
);
