-- Sales documents: the sale lines of each year's inventory header, the
-- electronic-document rows, the invoices a document relates to, and what an
-- invoice's save legalised (so a void or delete undoes exactly that).

-- The header and line columns the sales forms keep.
CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD COLUMN IF NOT EXISTS cab_hor TIME NULL,
   ADD COLUMN IF NOT EXISTS cab_suc VARCHAR(5) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_nit_suc INT UNSIGNED NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS cab_leg_tip VARCHAR(5) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_leg_num VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_ctrl_doc VARCHAR(5) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_ctrl_num VARCHAR(18) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS cab_banco_recaudo VARCHAR(50) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS crea_fecha DATETIME NULL,
   ADD COLUMN IF NOT EXISTS crea_usuario VARCHAR(20) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS modif_fecha DATETIME NULL,
   ADD COLUMN IF NOT EXISTS modif_usuario VARCHAR(20) NOT NULL DEFAULT ''''');

CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_leg_tip VARCHAR(5) NOT NULL DEFAULT '''',
   ADD COLUMN IF NOT EXISTS det_leg_num VARCHAR(20) NOT NULL DEFAULT ''''');

-- The voucher of a document is found by its origin link, not by its number.
CALL sp_alterar_tablas_anio('movctb_cab_tpl',
  'ADD COLUMN IF NOT EXISTS mov_origen_id INT UNSIGNED NOT NULL DEFAULT 0,
   ADD KEY IF NOT EXISTS ix_movctb_cab_origen (empresa, mov_origen, mov_origen_id)');

-- One row per sale line, hanging from its year's header by cab_id.
CREATE TABLE IF NOT EXISTS movinv_ven_tpl (
  ven_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  det_id INT UNSIGNED NOT NULL DEFAULT 0,
  ven_cod VARCHAR(20) NOT NULL DEFAULT '',
  ven_cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  ven_preuni DECIMAL(18,4) NOT NULL DEFAULT 0,
  ven_total DECIMAL(18,2) NOT NULL DEFAULT 0,
  ven_desc_val DECIMAL(18,2) NOT NULL DEFAULT 0,
  ven_iva_val DECIMAL(18,2) NOT NULL DEFAULT 0,
  KEY ix_movinv_ven_cab (cab_id)
);

-- Electronic documents sent for a header of a year (fe_xml_nom 'fv...' for an
-- invoice), with the QR image of its validation.
CREATE TABLE IF NOT EXISTS movinv_cab_fe (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cab_ano SMALLINT UNSIGNED NOT NULL,
  cab_id INT UNSIGNED NOT NULL,
  fe_xml_nom VARCHAR(100) NOT NULL DEFAULT '',
  fe_cufe VARCHAR(200) NOT NULL DEFAULT '',
  fe_estado VARCHAR(20) NOT NULL DEFAULT '',
  fe_qr MEDIUMBLOB NULL,
  crea_fecha DATETIME NULL,
  KEY ix_movinv_cab_fe_cab (cab_ano, cab_id)
);

-- Invoices a sales document relates to (the invoice a note corrects).
CREATE TABLE IF NOT EXISTS movinv_rel_facturas (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cab_ano SMALLINT UNSIGNED NOT NULL,
  cab_id INT UNSIGNED NOT NULL,
  tfac VARCHAR(5) NOT NULL,
  nfac VARCHAR(18) NOT NULL,
  fac_fec DATE NULL,
  KEY ix_movinv_rel_facturas_factura (empresa, tfac, nfac),
  KEY ix_movinv_rel_facturas_cab (cab_ano, cab_id)
);

-- What an invoice's save legalised: the invoice (cab_ano, cab_id) took
-- leg_cantidad of the line leg_det_id of the header leg_cab_id of the year
-- leg_ano (a delivery note, order or quotation of that year or the one before).
CREATE TABLE IF NOT EXISTS movinv_leg (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cab_ano SMALLINT UNSIGNED NOT NULL,
  cab_id INT UNSIGNED NOT NULL,
  leg_ano SMALLINT UNSIGNED NOT NULL,
  leg_cab_id INT UNSIGNED NOT NULL,
  leg_det_id INT UNSIGNED NOT NULL,
  leg_cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  KEY ix_movinv_leg_factura (empresa, cab_ano, cab_id),
  KEY ix_movinv_leg_origen (leg_ano, leg_cab_id)
);
