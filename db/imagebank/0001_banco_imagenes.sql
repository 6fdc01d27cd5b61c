-- Image bank: pictures, their categories and which picture is in which
-- category, in a database of their own that every company database of the
-- server shares (the image-bank connection names it). The company form lists
-- the pictures of the category "Empresa" as logos.
CREATE TABLE bco_img (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  img_nom VARCHAR(100) NOT NULL,
  img_tipo VARCHAR(50) NOT NULL DEFAULT '',
  img_datos LONGBLOB NOT NULL,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL
);

CREATE TABLE bco_cat (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cat_nom VARCHAR(50) NOT NULL,
  UNIQUE KEY uk_bco_cat_nom (cat_nom)
);

CREATE TABLE bco_rel_catimg (
  rel_img INT UNSIGNED NOT NULL,
  rel_cat INT UNSIGNED NOT NULL,
  PRIMARY KEY (rel_cat, rel_img),
  KEY ix_bco_rel_img (rel_img),
  CONSTRAINT fk_bco_rel_img FOREIGN KEY (rel_img) REFERENCES bco_img (id) ON DELETE CASCADE,
  CONSTRAINT fk_bco_rel_cat FOREIGN KEY (rel_cat) REFERENCES bco_cat (id) ON DELETE CASCADE
);

INSERT INTO bco_cat (cat_nom) VALUES ('Empresa');
