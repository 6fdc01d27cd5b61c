-- Municipalities belong to their department's country, as the branch's
-- printouts join them (the DANE rows are Colombia's, 169). Added last: the
-- pickers read the table by position.
ALTER TABLE ref_municipios
  ADD COLUMN IF NOT EXISTS mun_pais VARCHAR(3) NOT NULL DEFAULT '169';
