-- The runs of the report builder (STOREPROC) and the work tables its fixed
-- routines fill, one per procedure code. A run takes its key here; every row
-- of a work table leads with it, and the caller reads and deletes the rows
-- of its run only. Nothing of a run is made or dropped at run time.
CREATE TABLE IF NOT EXISTS rep_corridas (
  corrida BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  usuario VARCHAR(20) NOT NULL,
  codigo VARCHAR(20) NOT NULL,
  inicio DATETIME NOT NULL,
  KEY ix_rep_corridas_usuario (usuario, inicio)
);

-- "SP-BALPRU": trial balance by account level.
CREATE TABLE IF NOT EXISTS rep_balpru (
  corrida BIGINT UNSIGNED NOT NULL,
  temp_cod VARCHAR(20) NOT NULL,
  temp_nom VARCHAR(100),
  temp_nat VARCHAR(3),
  temp_desc VARCHAR(20),
  temp_sumdesc INT,
  temp_niv INT,
  temp_ma VARCHAR(3),
  temp_sa DECIMAL(18,2) NOT NULL DEFAULT 0,
  temp_db DECIMAL(18,2) NOT NULL DEFAULT 0,
  temp_cr DECIMAL(18,2) NOT NULL DEFAULT 0,
  temp_sf DECIMAL(18,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (corrida, temp_cod)
);

-- "SP-BALPRU-TER": trial balance by account level and third party (-1 on
-- the account rows).
CREATE TABLE IF NOT EXISTS rep_balpru_ter (
  corrida BIGINT UNSIGNED NOT NULL,
  temp_cod VARCHAR(20) NOT NULL,
  temp_ter DECIMAL(18,0) NOT NULL,
  temp_nom VARCHAR(500),
  temp_nat VARCHAR(3),
  temp_desc VARCHAR(20),
  temp_sumdesc INT,
  temp_niv INT,
  temp_doc VARCHAR(1),
  temp_ma VARCHAR(3),
  temp_sa DECIMAL(18,2) NOT NULL DEFAULT 0,
  temp_db DECIMAL(18,2) NOT NULL DEFAULT 0,
  temp_cr DECIMAL(18,2) NOT NULL DEFAULT 0,
  temp_sf DECIMAL(18,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (corrida, temp_cod, temp_ter)
);

-- "SP-BALGEN": balance sheet by account level, the profit row and the total.
CREATE TABLE IF NOT EXISTS rep_balgen (
  corrida BIGINT UNSIGNED NOT NULL,
  temp_grupo INT NOT NULL,
  temp_cod VARCHAR(20) NOT NULL,
  temp_nom VARCHAR(100),
  temp_nat VARCHAR(3),
  temp_desc VARCHAR(20),
  temp_sumdesc INT,
  temp_niv INT,
  temp_ma VARCHAR(3),
  temp_sf DECIMAL(18,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (corrida, temp_grupo, temp_cod)
);

-- "SP-GYP": profit and loss by section and account level.
CREATE TABLE IF NOT EXISTS rep_gyp (
  corrida BIGINT UNSIGNED NOT NULL,
  temp_grupogyp INT NOT NULL,
  temp_cod VARCHAR(20) NOT NULL,
  temp_grugyp VARCHAR(3),
  temp_nom VARCHAR(100),
  temp_nat VARCHAR(3),
  temp_desc VARCHAR(20),
  temp_sumdesc INT,
  temp_niv INT,
  temp_ma VARCHAR(3),
  temp_sa DECIMAL(18,2) NOT NULL DEFAULT 0,
  temp_db DECIMAL(18,2) NOT NULL DEFAULT 0,
  temp_cr DECIMAL(18,2) NOT NULL DEFAULT 0,
  temp_sf DECIMAL(18,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (corrida, temp_grupogyp, temp_cod)
);

-- "SP-TRIRF": the withholding certificate's lines.
CREATE TABLE IF NOT EXISTS rep_trirf (
  corrida BIGINT UNSIGNED NOT NULL,
  temp_tlin VARCHAR(3) NOT NULL,
  temp_cod VARCHAR(20) NOT NULL,
  temp_nom VARCHAR(100),
  temp_nat VARCHAR(3),
  temp_desc VARCHAR(20),
  temp_sumdesc INT,
  temp_niv INT,
  temp_ma VARCHAR(3),
  temp_tipoimp VARCHAR(2),
  temp_sf DECIMAL(18,2) NOT NULL DEFAULT 0,
  temp_sfmil DECIMAL(18,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (corrida, temp_tlin, temp_cod)
);

-- What a run's routine works from, kept only while it works (it deletes
-- them before it ends): the sums per account as posted, then the cut codes
-- of those accounts with their sums.
CREATE TABLE IF NOT EXISTS rep_cuentas (
  corrida BIGINT UNSIGNED NOT NULL,
  cuenta VARCHAR(20) NOT NULL,
  empresa INT UNSIGNED NOT NULL,
  anio SMALLINT UNSIGNED NOT NULL,
  ant_debito DECIMAL(20,2) NOT NULL DEFAULT 0,
  ant_credito DECIMAL(20,2) NOT NULL DEFAULT 0,
  debito DECIMAL(20,2) NOT NULL DEFAULT 0,
  credito DECIMAL(20,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (corrida, cuenta)
);

CREATE TABLE IF NOT EXISTS rep_niveles (
  corrida BIGINT UNSIGNED NOT NULL,
  codigo VARCHAR(20) NOT NULL,
  nivel INT NOT NULL,
  abajo BOOLEAN NOT NULL,
  ant_debito DECIMAL(20,2) NOT NULL DEFAULT 0,
  ant_credito DECIMAL(20,2) NOT NULL DEFAULT 0,
  debito DECIMAL(20,2) NOT NULL DEFAULT 0,
  credito DECIMAL(20,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (corrida, codigo)
);
