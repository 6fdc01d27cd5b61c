-- The batch-plant import: the values a user typed into the import grid for a
-- workbook row (product code and type, four times), kept provisionally by
-- company, row id and remission so that they outlive the session and come
-- back when the same workbook is read again; and the mark of a remission
-- already imported, which later readings leave out. The remission is 25
-- characters in both, so a long remission is matched whole.
CREATE TABLE IF NOT EXISTS tmp_fab_importa (
  empresa INT UNSIGNED NOT NULL,
  id_xls INT UNSIGNED NOT NULL,
  num_rem VARCHAR(25) NOT NULL,
  codteskal VARCHAR(20) NOT NULL DEFAULT '',
  tipteskal VARCHAR(20) NOT NULL DEFAULT '',
  hor_sal VARCHAR(5) NOT NULL DEFAULT '',
  hor_ent VARCHAR(5) NOT NULL DEFAULT '',
  hor_ini VARCHAR(5) NOT NULL DEFAULT '',
  hor_fin VARCHAR(5) NOT NULL DEFAULT '',
  PRIMARY KEY (empresa, id_xls, num_rem)
);

CREATE TABLE IF NOT EXISTS movinv_fab_importa (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  num VARCHAR(25) NOT NULL,
  hor_sal VARCHAR(5) NOT NULL DEFAULT '',
  hor_ent VARCHAR(5) NOT NULL DEFAULT '',
  hor_ini VARCHAR(5) NOT NULL DEFAULT '',
  hor_fin VARCHAR(5) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(80) NOT NULL DEFAULT '',
  crea_fecha DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE KEY ux_movinv_fab_importa (empresa, num)
);

-- Who marked it, from the server: never taken from the statement.
CREATE OR REPLACE TRIGGER movinv_fab_importa_sello BEFORE INSERT ON movinv_fab_importa
FOR EACH ROW SET NEW.crea_usuario = LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', 1), 80),
                 NEW.crea_fecha = NOW();
