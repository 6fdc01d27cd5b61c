-- The rental contracts' kinds and renewal frequencies, short lists of our own
-- (db/reference/README.md) that the contract form offers.
CREATE TABLE IF NOT EXISTS ref_lumb_tipocto (
  tipo_cto VARCHAR(100) NOT NULL PRIMARY KEY
);
INSERT IGNORE INTO ref_lumb_tipocto (tipo_cto) VALUES
  ('Arrendamiento'), ('Servicio técnico'), ('Arrendamiento con servicio');

CREATE TABLE IF NOT EXISTS ref_lumb_frecuencia (
  cto_frecuencia VARCHAR(100) NOT NULL PRIMARY KEY
);
INSERT IGNORE INTO ref_lumb_frecuencia (cto_frecuencia) VALUES
  ('Mensual'), ('Bimestral'), ('Trimestral'), ('Semestral'), ('Anual');
