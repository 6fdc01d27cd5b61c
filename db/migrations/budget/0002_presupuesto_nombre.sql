-- The account pick keeps the first 100 characters of an account's name, as
-- the capture's grid takes it.
UPDATE tmp_presupuesto SET tmpp_nom = LEFT(tmpp_nom, 100) WHERE CHAR_LENGTH(tmpp_nom) > 100;
ALTER TABLE tmp_presupuesto MODIFY tmpp_nom VARCHAR(100) NOT NULL DEFAULT '';
