-- Production states as their master keeps them: colours for the production
-- monitor (0x00BBGGRR; a white background and black letters until chosen),
-- the raw-material control flag, and a code the database gives, one for the
-- whole table. The users who follow each state and the values of the
-- families' selection parameters that follow it find their state by code.
ALTER TABLE mae_produccion_estados
  ADD COLUMN IF NOT EXISTS estp_col INT NOT NULL DEFAULT 16777215,
  ADD COLUMN IF NOT EXISTS estp_col_font INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS estp_inout TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS ix_mae_produccion_estados_cod (estp_cod);
ALTER TABLE mae_produccion_estados
  MODIFY estp_cod INT UNSIGNED NOT NULL AUTO_INCREMENT;

CREATE TABLE IF NOT EXISTS mae_produccion_estadosusr (
  estpf_cod INT UNSIGNED NOT NULL,
  estpf_usr VARCHAR(20) NOT NULL,
  PRIMARY KEY (estpf_cod, estpf_usr)
);

CREATE TABLE IF NOT EXISTS mae_produccion_estadosfamcbo (
  estpf_cod INT UNSIGNED NOT NULL,
  estpf_codfam VARCHAR(20) NOT NULL,
  estpf_codcbo INT UNSIGNED NOT NULL,
  estpf_valcbo VARCHAR(20) NOT NULL,
  PRIMARY KEY (estpf_cod, estpf_codfam, estpf_codcbo, estpf_valcbo)
);
