-- The software each issuer (by tax id) registered with the tax authority, with
-- the PIN the authority holds for it: the key TAXWIRE recomputes a note's CUDE
-- and a payroll document's CUNE with, whatever the company's settings say. It
-- stands for the authority's records, which the stand-in does not reach: the
-- demo and the tests fill it; sessions only read it.
CREATE TABLE IF NOT EXISTS fe_autoridad_software (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nit BIGINT UNSIGNED NOT NULL,
  sw_id VARCHAR(512) NOT NULL,
  sw_pin VARCHAR(512) NOT NULL,
  UNIQUE KEY ux_fe_autoridad_software (nit, sw_id)
);
