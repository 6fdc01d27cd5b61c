-- The electronic-documents desk: the settings row's own id and the software
-- key the settings form keeps untouched, waits of 100,000 ms for a new row;
-- the origin of an electronic record ('inv' a sales or purchase header of
-- its year, 'nom' a payroll settlement) and, for payroll, the document's
-- type, number and employee (the others take them from their header); the
-- documents received from suppliers; the numbering ranges the authority
-- client leaves; and the keys the listings read by.
ALTER TABLE fe_config
  ADD COLUMN IF NOT EXISTS fe_id INT UNSIGNED NOT NULL AUTO_INCREMENT UNIQUE FIRST,
  ADD COLUMN IF NOT EXISTS fe_sw_cltec VARCHAR(256) NOT NULL DEFAULT '',
  MODIFY fe_espera_mail BIGINT UNSIGNED NOT NULL DEFAULT 100000,
  MODIFY fe_espera_dian BIGINT UNSIGNED NOT NULL DEFAULT 100000,
  MODIFY fe_espera_firma BIGINT UNSIGNED NOT NULL DEFAULT 100000;

ALTER TABLE movinv_cab_fe
  ADD COLUMN IF NOT EXISTS fe_origen VARCHAR(3) NOT NULL DEFAULT 'inv',
  ADD COLUMN IF NOT EXISTS fe_tip VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fe_num VARCHAR(18) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fe_nit BIGINT UNSIGNED NOT NULL DEFAULT 0;

-- One row per document a supplier sent the company; cab_id is the purchase
-- header it was posted to (0 until then); the si_ flags follow its events.
CREATE TABLE IF NOT EXISTS movinv_cab_fe_prv (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cab_id INT UNSIGNED NOT NULL DEFAULT 0,
  doc_cufe VARCHAR(200) NOT NULL DEFAULT '',
  doc_num VARCHAR(18) NOT NULL DEFAULT '',
  doc_fec DATE NOT NULL,
  doc_nit BIGINT UNSIGNED NOT NULL DEFAULT 0,
  doc_prv VARCHAR(100) NOT NULL DEFAULT '',
  doc_mun VARCHAR(20) NOT NULL DEFAULT '',
  si_xml TINYINT UNSIGNED NOT NULL DEFAULT 0,
  si_arc TINYINT UNSIGNED NOT NULL DEFAULT 0,
  si_rej TINYINT UNSIGNED NOT NULL DEFAULT 0,
  si_rbs TINYINT UNSIGNED NOT NULL DEFAULT 0,
  si_ace TINYINT UNSIGNED NOT NULL DEFAULT 0,
  si_cxp TINYINT UNSIGNED NOT NULL DEFAULT 0,
  si_inv TINYINT UNSIGNED NOT NULL DEFAULT 0,
  doc_pago TEXT NULL,
  doc_nota TEXT NULL,
  fep_usr VARCHAR(256) NOT NULL DEFAULT '',
  KEY ix_movinv_cab_fe_prv_fecha (empresa, doc_fec),
  KEY ix_movinv_cab_fe_prv_cufe (empresa, doc_cufe)
);

-- The numbering resolutions the authority answered for the company, as the
-- authority client writes them (dates year first, ten characters).
CREATE TABLE IF NOT EXISTS fe_rangos (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  ResolutionNumber VARCHAR(40) NOT NULL DEFAULT '',
  ResolutionDate VARCHAR(10) NOT NULL DEFAULT '',
  Prefix VARCHAR(5) NOT NULL DEFAULT '',
  FromNumber BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ToNumber BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ValidDateFrom VARCHAR(10) NOT NULL DEFAULT '',
  ValidDateTo VARCHAR(10) NOT NULL DEFAULT '',
  TechnicalKey VARCHAR(256) NOT NULL DEFAULT '',
  KEY ix_fe_rangos_prefijo (empresa, Prefix)
);

CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD KEY IF NOT EXISTS ix_movinv_cab_tipo_fecha (empresa, cab_tip, cab_fec)');
