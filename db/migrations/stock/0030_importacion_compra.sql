-- The rows a spreadsheet import leaves for a user, one per line to enter in
-- the purchase capture, which reads the user's rows and deletes them. One
-- fixed table for every user: the import form fills it under the user's id.
CREATE TABLE IF NOT EXISTS tmpinvimport (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  usuario VARCHAR(20) NOT NULL,
  empresa INT UNSIGNED NOT NULL DEFAULT 0,
  tmp_cod VARCHAR(20) NOT NULL DEFAULT '',
  tmp_silot TINYINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_siser TINYINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_codiva VARCHAR(2) NOT NULL DEFAULT '',
  tmp_can DECIMAL(14,2) NOT NULL DEFAULT 0,
  tmp_bod INT NOT NULL DEFAULT 0,
  tmp_lote VARCHAR(30) NOT NULL DEFAULT '',
  tmp_vence VARCHAR(10) NOT NULL DEFAULT '',
  tmp_tasa DECIMAL(14,3) NOT NULL DEFAULT 0,
  tmp_vru_ext DECIMAL(14,2) NOT NULL DEFAULT 0,
  tmp_vru DECIMAL(14,2) NOT NULL DEFAULT 0,
  tmp_vrt DECIMAL(14,2) NOT NULL DEFAULT 0,
  KEY ix_tmpinvimport_usuario (usuario, empresa)
);
