-- The master of third parties: the rest of the columns of mae_terceros, the
-- branches, RUT responsibilities and other-system ids of a third party, the
-- price policies, and the outside system a company exports its third parties
-- to. Third parties and their rows belong to no company.

-- TER_NOMBRE stays the display name the views and the search read; the form
-- writes it from the names on every save.
ALTER TABLE mae_terceros
  ADD COLUMN TER_1NOMBRE VARCHAR(60) NOT NULL DEFAULT '' AFTER TER_NOMBRE,
  ADD COLUMN TER_2NOMBRE VARCHAR(60) NOT NULL DEFAULT '' AFTER TER_1NOMBRE,
  ADD COLUMN TER_1APELLIDO VARCHAR(60) NOT NULL DEFAULT '' AFTER TER_2NOMBRE,
  ADD COLUMN TER_2APELLIDO VARCHAR(60) NOT NULL DEFAULT '' AFTER TER_1APELLIDO,
  ADD COLUMN TER_RSOCIAL VARCHAR(120) NOT NULL DEFAULT '' AFTER TER_2APELLIDO,
  ADD COLUMN TER_CONTACTO VARCHAR(100) NOT NULL DEFAULT '' AFTER TER_RSOCIAL,
  ADD COLUMN TER_TEL2 VARCHAR(20) NOT NULL DEFAULT '' AFTER TER_TEL,
  ADD COLUMN TER_FAX VARCHAR(20) NOT NULL DEFAULT '' AFTER TER_TEL2,
  ADD COLUMN TER_PAIS VARCHAR(3) NOT NULL DEFAULT '169' AFTER TER_FAX,
  ADD COLUMN TER_ZP VARCHAR(8) NOT NULL DEFAULT '' AFTER TER_MUNI,
  MODIFY COLUMN TER_EMAIL VARCHAR(200) NOT NULL DEFAULT '',
  ADD COLUMN ter_bancaria VARCHAR(256) NOT NULL DEFAULT '' AFTER TER_EMAIL,
  ADD COLUMN TER_FECCUPO INT UNSIGNED NOT NULL DEFAULT 0 AFTER TER_CUPO_LOCAL,
  ADD COLUMN TER_HORACUPO SMALLINT UNSIGNED NOT NULL DEFAULT 0 AFTER TER_FECCUPO,
  ADD COLUMN TER_FOTO VARCHAR(80) NOT NULL DEFAULT '' AFTER TER_HORACUPO,
  ADD COLUMN TER_ACTIVIDAD VARCHAR(6) NOT NULL DEFAULT '' AFTER TER_FOTO,
  MODIFY COLUMN TER_LPRECIO SMALLINT UNSIGNED NOT NULL DEFAULT 1,
  ADD COLUMN TER_TIEMPO_MIXER VARCHAR(5) NOT NULL DEFAULT '00:00' AFTER TER_LPRECIO,
  ADD COLUMN ter_fecnac DATE NOT NULL DEFAULT '0000-00-00' AFTER ter_cod_pol,
  ADD COLUMN ter_partic DECIMAL(8,2) NOT NULL DEFAULT 0 AFTER ter_fecnac,
  ADD COLUMN ter_siif VARCHAR(20) NOT NULL DEFAULT '' AFTER ter_partic,
  ADD COLUMN ter_cod_iata VARCHAR(5) NOT NULL DEFAULT '' AFTER ter_siif,
  ADD COLUMN ter_serie_tkt BIGINT UNSIGNED NOT NULL DEFAULT 0 AFTER ter_cod_iata,
  ADD COLUMN ter_pagare VARCHAR(30) NOT NULL DEFAULT '' AFTER ter_serie_tkt,
  ADD CONSTRAINT ck_mae_terceros_serie CHECK (ter_serie_tkt <= 99999999999);

-- Departments belong to a country (DIAN's numeric code; the DANE rows are
-- Colombia's, 169).
ALTER TABLE ref_departamentos
  ADD COLUMN dep_pais VARCHAR(3) NOT NULL DEFAULT '169' AFTER dep_nombre,
  ADD KEY ix_dep_pais (dep_pais, dep_nombre);

-- Delivery branches of a third party; tsuc_cod is given by the database.
CREATE TABLE mae_terceros_suc (
  tsuc_cod INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ter_nit BIGINT UNSIGNED NOT NULL,
  tsuc_cod2 VARCHAR(20) NOT NULL DEFAULT '',
  tsuc_nom VARCHAR(100) NOT NULL DEFAULT '',
  tsuc_contacto VARCHAR(100) NOT NULL DEFAULT '',
  tsuc_dir VARCHAR(100) NOT NULL DEFAULT '',
  tsuc_tel VARCHAR(30) NOT NULL DEFAULT '',
  tsuc_ciu VARCHAR(30) NOT NULL DEFAULT '',
  tsuc_email VARCHAR(200) NOT NULL DEFAULT '',
  tsuc_odc VARCHAR(30) NOT NULL DEFAULT '',
  tsuc_siif VARCHAR(20) NOT NULL DEFAULT '',
  KEY ix_mae_terceros_suc_nombre (ter_nit, tsuc_nom)
);

-- Responsibilities of box 53 of the RUT (codes of ref_dian_rut).
CREATE TABLE mae_terceros_rut (
  nit BIGINT UNSIGNED NOT NULL,
  rut_id VARCHAR(20) NOT NULL,
  PRIMARY KEY (nit, rut_id)
);

-- The third party's ids in other systems; the key makes a repeated id one row.
CREATE TABLE aaa_ter_integra (
  ter_Teskal BIGINT UNSIGNED NOT NULL,
  ter_int VARCHAR(50) NOT NULL,
  UNIQUE KEY uk_aaa_ter_integra (ter_Teskal, ter_int)
);

-- Price policies; a policy code may have several rows.
CREATE TABLE mae_polprec (
  pol_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  pol_cod VARCHAR(20) NOT NULL,
  pol_nombre VARCHAR(100) NOT NULL DEFAULT '',
  KEY ix_mae_polprec_cod (pol_cod)
);

-- The outside database a company's third parties are exported to (ODBC).
CREATE TABLE av_conex (
  av_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  av_driver VARCHAR(100) NOT NULL DEFAULT '',
  av_servidor VARCHAR(90) NOT NULL DEFAULT '',
  av_puerto VARCHAR(10) NOT NULL DEFAULT '',
  av_db VARCHAR(100) NOT NULL DEFAULT '',
  av_user VARCHAR(48) NOT NULL DEFAULT '',
  av_pwd VARCHAR(48) NOT NULL DEFAULT '',
  KEY ix_av_conex_empresa (empresa)
);
