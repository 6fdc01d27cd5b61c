-- The sample master: one row per company and code, and the counter that
-- hands out each company's next code. The counter row of a company is made
-- the first time the company saves a new sample.
CREATE TABLE IF NOT EXISTS mae_muestras (
  empresa INT UNSIGNED NOT NULL,
  cod INT UNSIGNED NOT NULL,
  nombre VARCHAR(60) NOT NULL DEFAULT '',
  tipo VARCHAR(20) NOT NULL DEFAULT '',
  valor DECIMAL(14,2) NOT NULL DEFAULT 0,
  activo TINYINT UNSIGNED NOT NULL DEFAULT 1,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (empresa, cod)
);

CREATE TABLE IF NOT EXISTS mae_muestras_num (
  empresa INT UNSIGNED NOT NULL,
  prox INT UNSIGNED NOT NULL DEFAULT 1,
  PRIMARY KEY (empresa)
);
