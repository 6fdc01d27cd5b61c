-- The documents a user exports to PDF in one batch: the desk writes them,
-- replacing the user's earlier rows, and the signing program reads them.
CREATE TABLE IF NOT EXISTS tmp_exportapdf (
  id INT UNSIGNED NOT NULL,
  nit_user BIGINT UNSIGNED NOT NULL,
  PRIMARY KEY (nit_user, id)
);
