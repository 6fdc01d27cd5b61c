-- The dates on which a company pays the service bonus in a year (FRMFECPRIMA):
-- one row per company, year and date, so adding a date twice keeps one row.
CREATE TABLE IF NOT EXISTS nom_fijos_prima (
  empresa INT UNSIGNED NOT NULL,
  ano SMALLINT UNSIGNED NOT NULL,
  fecha DATE NOT NULL,
  PRIMARY KEY (empresa, ano, fecha),
  CONSTRAINT ck_nom_fijos_prima_ano CHECK (ano BETWEEN 1900 AND 2099)
);
