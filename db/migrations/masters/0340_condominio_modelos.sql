-- The condominium's unit kinds, a short list of our own (db/reference/README.md):
-- the unit models name one, and the unit form reads 5 and 6 for its parking
-- places and storage rooms.
CREATE TABLE IF NOT EXISTS ref_tipoinm (
  cod TINYINT UNSIGNED NOT NULL PRIMARY KEY,
  nom VARCHAR(50) NOT NULL DEFAULT '',
  KEY ix_ref_tipoinm_nom (nom)
);

INSERT IGNORE INTO ref_tipoinm (cod, nom) VALUES
  (1, 'Apartamento'),
  (2, 'Casa'),
  (3, 'Local Comercial'),
  (4, 'Oficina'),
  (5, 'Parqueadero'),
  (6, 'Depósito'),
  (7, 'Bodega'),
  (8, 'Lote');
