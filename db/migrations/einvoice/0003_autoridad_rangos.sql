-- The numbering resolutions the tax authority holds for each issuer (by tax
-- id), as TAXWIRE's "rangofactura" answers them into fe_rangos. It stands for
-- the authority's web service, which the stand-in does not reach: the demo
-- and the tests fill it; sessions only read it.
CREATE TABLE IF NOT EXISTS fe_autoridad_rangos (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nit BIGINT UNSIGNED NOT NULL,
  ResolutionNumber VARCHAR(40) NOT NULL DEFAULT '',
  ResolutionDate VARCHAR(10) NOT NULL DEFAULT '',
  Prefix VARCHAR(5) NOT NULL DEFAULT '',
  FromNumber BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ToNumber BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ValidDateFrom VARCHAR(10) NOT NULL DEFAULT '',
  ValidDateTo VARCHAR(10) NOT NULL DEFAULT '',
  TechnicalKey VARCHAR(256) NOT NULL DEFAULT '',
  KEY ix_fe_autoridad_rangos_nit (nit)
);
