-- What an invoice's save writes: the header, line and sale columns it sets,
-- the year tables of its payments, delivery, distribution, print comments,
-- serials, lots, patient data and line taxes, the invoice relation and
-- electronic record columns, and the electronic-invoicing settings. Every
-- child of a line hangs from it by (cab_id, det_id).

CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD COLUMN IF NOT EXISTS cab_comenta TEXT NULL,
   ADD COLUMN IF NOT EXISTS cab_ctrl_ven DATE NULL,
   ADD COLUMN IF NOT EXISTS cab_cen VARCHAR(5) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_proy VARCHAR(5) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_zon VARCHAR(5) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_ven BIGINT UNSIGNED NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS cab_odc VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_odc_fec DATE NULL,
   ADD COLUMN IF NOT EXISTS cab_elaboro VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_reviso VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_aprobo VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_forma_pago TEXT NULL,
   ADD COLUMN IF NOT EXISTS cab_contrato_lumbrasca VARCHAR(50) NOT NULL DEFAULT ''''');

CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_codiva VARCHAR(2) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS det_poriva DECIMAL(5,2) NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_inciva TINYINT UNSIGNED NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_comenta VARCHAR(150) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS det_ser TINYINT UNSIGNED NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_lot TINYINT UNSIGNED NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_codico VARCHAR(2) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS det_porico DECIMAL(5,2) NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_incico TINYINT UNSIGNED NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_peso DECIMAL(18,4) NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_proy VARCHAR(5) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS det_mandante BIGINT UNSIGNED NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_num_kit VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS det_stock_serie VARCHAR(30) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS det_stock_num VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS crea_fecha DATETIME NULL,
   ADD COLUMN IF NOT EXISTS crea_usuario VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS modif_fecha DATETIME NULL,
   ADD COLUMN IF NOT EXISTS modif_usuario VARCHAR(20) NOT NULL DEFAULT ''''');

-- ven_concepto: the line comment, up to 1500 characters for the companies
-- that keep it whole.
CALL sp_alterar_tablas_anio('movinv_ven_tpl',
  'ADD COLUMN IF NOT EXISTS ven_mon VARCHAR(5) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS ven_valuni DECIMAL(18,4) NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS ven_valuni_mon DECIMAL(18,4) NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS ven_total_mon DECIMAL(18,2) NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS ven_desc_por DECIMAL(13,10) NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS ven_concepto VARCHAR(1500) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS ven_baseimp DECIMAL(18,4) NOT NULL DEFAULT 0,
   ADD KEY IF NOT EXISTS ix_movinv_ven_linea (cab_id, det_id)');

-- Payment forms: 'Contado', 'Crédito' or 'Anticipo', the collection account,
-- the payment type (cash), the days of credit and the due date.
CREATE TABLE IF NOT EXISTS movinv_fpg_tpl (
  fpg_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  fpg_fpago VARCHAR(10) NOT NULL DEFAULT '',
  fpg_puc VARCHAR(20) NOT NULL DEFAULT '',
  fpg_tipo VARCHAR(15) NOT NULL DEFAULT '',
  fpg_dias SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  fpg_valor DECIMAL(20,2) NOT NULL DEFAULT 0,
  fpg_descr VARCHAR(100) NOT NULL DEFAULT '',
  fpg_fecchq DATE NULL,
  KEY ix_movinv_fpg_cab (cab_id)
);

-- Delivery data, one row per invoice at most.
CREATE TABLE IF NOT EXISTS movinv_ent_tpl (
  ent_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  ena_emp VARCHAR(100) NOT NULL DEFAULT '',
  ena_nom VARCHAR(100) NOT NULL DEFAULT '',
  ena_dir VARCHAR(100) NOT NULL DEFAULT '',
  ena_tel VARCHAR(50) NOT NULL DEFAULT '',
  ena_ciu VARCHAR(50) NOT NULL DEFAULT '',
  ena_fec VARCHAR(10) NOT NULL DEFAULT '',
  ena_hor VARCHAR(5) NOT NULL DEFAULT '',
  ena_com VARCHAR(100) NOT NULL DEFAULT '',
  ena_conduc VARCHAR(100) NOT NULL DEFAULT '',
  ena_placa VARCHAR(20) NOT NULL DEFAULT '',
  KEY ix_movinv_ent_cab (cab_id)
);

-- A line's distribution over accounts, projects and third parties.
CREATE TABLE IF NOT EXISTS movinv_man_tpl (
  man_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  det_id INT UNSIGNED NOT NULL,
  man_cuenta VARCHAR(20) NOT NULL DEFAULT '',
  man_proy VARCHAR(5) NOT NULL DEFAULT '',
  man_ter BIGINT UNSIGNED NOT NULL DEFAULT 0,
  man_valor DECIMAL(18,2) NOT NULL DEFAULT 0,
  KEY ix_movinv_man_linea (cab_id, det_id)
);

-- A line's comment cut into the print lines of the report program.
CREATE TABLE IF NOT EXISTS movinv_kwx_tpl (
  kwx_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  det_id INT UNSIGNED NOT NULL,
  kwx_com VARCHAR(250) NOT NULL DEFAULT '',
  KEY ix_movinv_kwx_linea (cab_id, det_id)
);

-- Serials and lots: the inventory desk's templates, made here when this runs
-- first (same definition), and extended with what a sale records.
CREATE TABLE IF NOT EXISTS movinv_ser_tpl (
  ser_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  det_id INT UNSIGNED NOT NULL,
  ser_serie VARCHAR(50) NOT NULL DEFAULT '',
  KEY ix_movinv_ser_cab (cab_id),
  KEY ix_movinv_ser_det (det_id)
);

CALL sp_alterar_tablas_anio('movinv_ser_tpl',
  'ADD COLUMN IF NOT EXISTS ser_marca VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS ser_motor VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS ser_chasis VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS ser_color VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS ser_anof SMALLINT UNSIGNED NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS ser_anom SMALLINT UNSIGNED NOT NULL DEFAULT 0,
   ADD KEY IF NOT EXISTS ix_movinv_ser_linea (cab_id, det_id)');

CREATE TABLE IF NOT EXISTS movinv_lot_tpl (
  lot_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  det_id INT UNSIGNED NOT NULL,
  lot_lote VARCHAR(30) NOT NULL DEFAULT '',
  lot_vence DATE NULL,
  lot_cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  KEY ix_movinv_lot_cab (cab_id),
  KEY ix_movinv_lot_det (det_id)
);

CALL sp_alterar_tablas_anio('movinv_lot_tpl',
  'ADD COLUMN IF NOT EXISTS lot_fecprod DATE NULL,
   ADD COLUMN IF NOT EXISTS lot_fecven DATE NULL,
   ADD KEY IF NOT EXISTS ix_movinv_lot_linea (cab_id, det_id)');

-- Patient data of an invoice, for the companies that record it.
CREATE TABLE IF NOT EXISTS movinv_quorvantis_tpl (
  quov_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  cab_ano SMALLINT UNSIGNED NOT NULL,
  quov_eps BIGINT UNSIGNED NOT NULL DEFAULT 0,
  quov_clinica BIGINT UNSIGNED NOT NULL DEFAULT 0,
  quov_doctor BIGINT UNSIGNED NOT NULL DEFAULT 0,
  quov_paciente BIGINT UNSIGNED NOT NULL DEFAULT 0,
  quov_paciente_nom VARCHAR(100) NOT NULL DEFAULT '',
  quov_historia VARCHAR(30) NOT NULL DEFAULT '',
  quov_fec_cirugia DATE NULL,
  quov_tdoc VARCHAR(5) NOT NULL DEFAULT '',
  quov_ndoc VARCHAR(18) NOT NULL DEFAULT '',
  quov_fdoc DATE NULL,
  KEY ix_movinv_quorvantis_cab (cab_id, cab_ano)
);

-- The taxes of each stored line (sp_add_detalle_taxes): one row per tax, the
-- value unrounded (4 decimals); the document's totals round each tax and rate
-- once (sp_totales_invdef).
CREATE TABLE IF NOT EXISTS movinv_imp_tpl (
  imp_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  det_id INT UNSIGNED NOT NULL,
  imp_origen CHAR(1) NOT NULL DEFAULT 'V',
  imp_tipotot VARCHAR(30) NOT NULL,
  imp_codimp VARCHAR(3) NOT NULL DEFAULT '',
  imp_porimp DECIMAL(7,3) NOT NULL DEFAULT 0,
  imp_baseimp DECIMAL(18,4) NOT NULL DEFAULT 0,
  imp_valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  imp_cuenta VARCHAR(20) NOT NULL DEFAULT '',
  KEY ix_movinv_imp_linea (cab_id, det_id)
);

-- The invoice relation row of a save and the electronic record's columns.
ALTER TABLE movinv_rel_facturas
  ADD COLUMN IF NOT EXISTS ffac DATE NULL,
  ADD COLUMN IF NOT EXISTS fac_zona VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fac_vendedor BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fac_suc VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fac_cen VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fac_proy VARCHAR(5) NOT NULL DEFAULT '',
  MODIFY cab_ano SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  MODIFY cab_id INT UNSIGNED NOT NULL DEFAULT 0;

-- Progress flags 0/1 in the order of the pipeline; fe_final 'true' once the
-- tax authority accepted the document; fe_xml the XML the database built.
ALTER TABLE movinv_cab_fe
  ADD COLUMN IF NOT EXISTS fe_qr_txt VARCHAR(600) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS img_nom VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS pdf_nom VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fe_xml MEDIUMTEXT NULL,
  ADD COLUMN IF NOT EXISTS fe_xml_firmado MEDIUMTEXT NULL,
  ADD COLUMN IF NOT EXISTS fe_contenedor MEDIUMTEXT NULL,
  ADD COLUMN IF NOT EXISTS fe_dian_trackid VARCHAR(256) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fe_dian_resp_envio TEXT NULL,
  ADD COLUMN IF NOT EXISTS fe_dian_resp_consulta TEXT NULL,
  ADD COLUMN IF NOT EXISTS fe_app_response TEXT NULL,
  ADD COLUMN IF NOT EXISTS fe_xml_ok TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fe_firma_ok TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fe_zip_ok TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fe_dian_ok TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fe_dian_ok_consulta TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fe_qr_ok TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fe_pdf_ok TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fe_mail_ok TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fe_final VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fe_dato_firmado TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fe_dato_zip TINYINT UNSIGNED NOT NULL DEFAULT 0,
  MODIFY empresa INT UNSIGNED NOT NULL DEFAULT 0,
  MODIFY fe_cufe VARCHAR(200) NOT NULL DEFAULT '';

-- Electronic-invoicing settings, one row per company. The password columns
-- hold what the settings form stores, never a clear text of its own making;
-- waits in milliseconds (0: the caller's default).
CREATE TABLE IF NOT EXISTS fe_config (
  empresa INT UNSIGNED NOT NULL PRIMARY KEY,
  fe_mail_host VARCHAR(255) NOT NULL DEFAULT '',
  fe_mail_port VARCHAR(5) NOT NULL DEFAULT '',
  fe_mail_user VARCHAR(255) NOT NULL DEFAULT '',
  fe_mail_pwd VARCHAR(512) NOT NULL DEFAULT '',
  fe_mail_pru VARCHAR(255) NOT NULL DEFAULT '',
  fe_mail_cop VARCHAR(255) NOT NULL DEFAULT '',
  fe_espera_mail BIGINT UNSIGNED NOT NULL DEFAULT 0,
  fe_sw_nom VARCHAR(512) NOT NULL DEFAULT '',
  fe_sw_pin VARCHAR(512) NOT NULL DEFAULT '',
  fe_sw_id VARCHAR(512) NOT NULL DEFAULT '',
  fe_sw_id_nom VARCHAR(512) NOT NULL DEFAULT '',
  fe_sw_url VARCHAR(550) NOT NULL DEFAULT '',
  fe_sw_setpru VARCHAR(550) NOT NULL DEFAULT '',
  fe_sw_setpru_nom VARCHAR(550) NOT NULL DEFAULT '',
  fe_sw_amb CHAR(1) NOT NULL DEFAULT '2',
  fe_sw_amb_nom CHAR(1) NOT NULL DEFAULT '2',
  fe_espera_dian BIGINT UNSIGNED NOT NULL DEFAULT 0,
  fe_navegador VARCHAR(512) NOT NULL DEFAULT '',
  fe_cert_ruta VARCHAR(1024) NOT NULL DEFAULT '',
  fe_cert_pwdpri VARCHAR(512) NOT NULL DEFAULT '',
  fe_cert_pwdpub VARCHAR(512) NOT NULL DEFAULT '',
  fe_espera_firma BIGINT UNSIGNED NOT NULL DEFAULT 0,
  CONSTRAINT ck_fe_config_esperas CHECK (fe_espera_mail <= 99999999999
    AND fe_espera_dian <= 99999999999 AND fe_espera_firma <= 99999999999)
);

-- What the outside programs log per electronic record (id_fe); read newest first.
CREATE TABLE IF NOT EXISTS tmp_fe_log (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_fe INT UNSIGNED NOT NULL,
  tarea VARCHAR(1024) NOT NULL DEFAULT '',
  fecha DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY ix_tmp_fe_log_fe (id_fe, id)
);

-- The special self-withholding of a company that withholds on its own sales:
-- its rate on the income of the products marked for it, the advance account
-- (debit) and the liability account (credit).
CREATE TABLE IF NOT EXISTS mae_autoret_especial (
  empresa INT UNSIGNED NOT NULL PRIMARY KEY,
  are_por DECIMAL(6,3) UNSIGNED NOT NULL DEFAULT 0,
  are_puc_anticipo VARCHAR(20) NOT NULL DEFAULT '',
  are_puc_autoret VARCHAR(20) NOT NULL DEFAULT ''
);
