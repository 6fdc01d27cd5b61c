-- The sample document: a header per document with the voucher it posted, its
-- lines, and the work rows of a capture. A document keeps the number of its
-- voucher type, counted by the type's own counter row (mae_comprobantes).
CREATE TABLE IF NOT EXISTS doc_muestras (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT,
  empresa INT UNSIGNED NOT NULL,
  ano SMALLINT UNSIGNED NOT NULL,
  tipo VARCHAR(5) NOT NULL,
  numero VARCHAR(18) NOT NULL,
  fecha INT UNSIGNED NOT NULL,  -- yyyymmdd
  concepto VARCHAR(60) NOT NULL DEFAULT '',
  estado VARCHAR(10) NOT NULL DEFAULT 'Activo',
  comprobante INT UNSIGNED NOT NULL DEFAULT 0,  -- id of its voucher in movctb_cab_<ano>
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uk_doc_muestras (empresa, ano, tipo, numero)
);

CREATE TABLE IF NOT EXISTS doc_muestras_lin (
  doc_id INT UNSIGNED NOT NULL,
  linea SMALLINT UNSIGNED NOT NULL,
  cuenta VARCHAR(20) NOT NULL,
  debito DECIMAL(16,2) NOT NULL DEFAULT 0,
  credito DECIMAL(16,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (doc_id, linea),
  CONSTRAINT fk_doc_muestras_lin FOREIGN KEY (doc_id) REFERENCES doc_muestras (id)
    ON DELETE CASCADE
);

-- A capture's work rows, keyed by its temporary id: two sessions (or two
-- windows of one) never share them.
CREATE TABLE IF NOT EXISTS tmp_doc_muestras (
  tmp_id INT UNSIGNED NOT NULL AUTO_INCREMENT,
  empresa INT UNSIGNED NOT NULL,
  usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  PRIMARY KEY (tmp_id)
);

CREATE TABLE IF NOT EXISTS tmp_doc_muestras_lin (
  tmp_id INT UNSIGNED NOT NULL,
  linea SMALLINT UNSIGNED NOT NULL,
  cuenta VARCHAR(20) NOT NULL,
  debito DECIMAL(16,2) NOT NULL DEFAULT 0,
  credito DECIMAL(16,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (tmp_id, linea),
  CONSTRAINT fk_tmp_doc_muestras_lin FOREIGN KEY (tmp_id) REFERENCES tmp_doc_muestras (tmp_id)
    ON DELETE CASCADE
);
