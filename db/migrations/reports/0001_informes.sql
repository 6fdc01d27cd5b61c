-- Budget headers, as the reports form lists them (the budget module adds
-- what else it keeps), and the orders in which the reports form lists the
-- products of a company: by family and code, and by name and code.
CREATE TABLE IF NOT EXISTS presup_cab (
  cab_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  presup_ano SMALLINT UNSIGNED NOT NULL,
  presup_nom VARCHAR(100) NOT NULL DEFAULT '',
  KEY ix_presup_cab_ano (empresa, presup_ano, presup_nom)
);

CREATE INDEX IF NOT EXISTS ix_mae_productos_fam_cod ON mae_productos (empresa, art_fam, art_codigo);
CREATE INDEX IF NOT EXISTS ix_mae_productos_nom_cod ON mae_productos (empresa, art_nombre, art_codigo);
