-- Documents suppliers sent the company, loaded from the authority by their
-- CUFE or CUDE, and the events the company answers them with (030 receipt of
-- the document, 031 claim, 032 receipt of the goods or service, 033 express
-- acceptance; 034, the authority's tacit acceptance, is only read).
--
-- doc_cufe is the document's code: a company holds a document once. Rows
-- loaded twice before this migration are named and stop it, for a person to
-- decide which to keep.
BEGIN NOT ATOMIC
  DECLARE v_repetidos TEXT;
  SELECT GROUP_CONCAT(CONCAT('empresa ', empresa, ' ids ', ids) SEPARATOR '; ')
    INTO v_repetidos
    FROM (SELECT empresa, GROUP_CONCAT(id ORDER BY id) AS ids
            FROM movinv_cab_fe_prv
           GROUP BY empresa, doc_cufe
          HAVING COUNT(*) > 1) d;
  IF v_repetidos IS NOT NULL THEN
    SET v_repetidos = CONCAT('Documentos recibidos repetidos por CUFE (', LEFT(v_repetidos, 400),
                             '): elimine los sobrantes antes de migrar');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_repetidos;
  END IF;
END;

-- The document as the authority delivered it (the invoice itself, an
-- attached document opened), each event's flag (1 when its stored answer's
-- status is "00") and the authority's answer to it.
ALTER TABLE movinv_cab_fe_prv
  ADD COLUMN IF NOT EXISTS fep_xml LONGTEXT NULL,
  ADD COLUMN IF NOT EXISTS fep_030 TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fep_031 TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fep_032 TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fep_033 TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fep_034 TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fep_030_res MEDIUMTEXT NULL,
  ADD COLUMN IF NOT EXISTS fep_031_res MEDIUMTEXT NULL,
  ADD COLUMN IF NOT EXISTS fep_032_res MEDIUMTEXT NULL,
  ADD COLUMN IF NOT EXISTS fep_033_res MEDIUMTEXT NULL,
  ADD COLUMN IF NOT EXISTS fep_034_res MEDIUMTEXT NULL,
  DROP KEY IF EXISTS ix_movinv_cab_fe_prv_cufe,
  ADD UNIQUE KEY IF NOT EXISTS ux_movinv_cab_fe_prv_cufe (empresa, doc_cufe);

-- One row per load of a received document: the desk inserts it, the
-- authority's client answers in it (tmp_pid the loaded row's id, else 0 and
-- its reason in tmp_pmensaje). Kept.
CREATE TABLE IF NOT EXISTS tmp_control_feprov (
  tmp_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_pid INT UNSIGNED NOT NULL DEFAULT 0,
  tmp_pmensaje TEXT NULL,
  tmp_crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  tmp_crea_fecha TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP
);

-- An event of a received document: its claim reason, the ApplicationResponse
-- built by sp_fe_genxmlappres, the signed one, who built it and when; the
-- authority's answer is in the document's fep_0NN_res. A new attempt
-- replaces the row until the authority accepted the event (eve_aceptado).
CREATE TABLE IF NOT EXISTS movinv_cab_fe_prv_eve (
  prv_id INT UNSIGNED NOT NULL,
  evento CHAR(3) NOT NULL,
  eve_razon CHAR(2) NOT NULL DEFAULT '',
  eve_xml MEDIUMTEXT NULL,
  eve_xml_firmado MEDIUMTEXT NULL,
  eve_usuario VARCHAR(20) NOT NULL DEFAULT '',
  eve_fecha TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  eve_aceptado TINYINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (prv_id, evento)
);

-- The documents the simulated authority holds, by their code: what its
-- stand-in (TAXWIRE "consultaprv") hands a company that asks for one. The
-- demo and the tests fill it; sessions only read it.
CREATE TABLE IF NOT EXISTS fe_autoridad_recibidos (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cufe VARCHAR(200) NOT NULL,
  documento LONGTEXT NOT NULL,
  UNIQUE KEY ux_fe_autoridad_recibidos (cufe)
);
