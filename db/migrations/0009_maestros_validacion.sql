-- Masters read by the search form and the code-validation routines, the year
-- templates of the inventory movements and the capture work tables.
--
-- Every master of a company is keyed by (empresa, code) and indexed by
-- (empresa, name): the search form lists by either. Codes are compared apart
-- from trailing blanks (the collation pads), so a code typed "01" followed by
-- blanks finds the stored "01". Tax ids (NIT) are BIGINT UNSIGNED of at most
-- 14 digits everywhere; warehouse codes are numbers of at most 4 digits.

-- Branches: what a branch brings to a document (warehouse, zone, cost centre,
-- seller, price list and permanent invoice prefix).
ALTER TABLE mae_sucursales
  ADD COLUMN bodega SMALLINT UNSIGNED NOT NULL DEFAULT 0 AFTER nombre,
  ADD COLUMN zona VARCHAR(5) NOT NULL DEFAULT '' AFTER bodega,
  ADD COLUMN centro VARCHAR(5) NOT NULL DEFAULT '' AFTER zona,
  ADD COLUMN vendedor BIGINT UNSIGNED NOT NULL DEFAULT 0 AFTER centro,
  ADD COLUMN lp TINYINT UNSIGNED NOT NULL DEFAULT 1 AFTER vendedor,
  ADD COLUMN suc_fac VARCHAR(5) NOT NULL DEFAULT '' AFTER lp,
  ADD KEY ix_mae_sucursales_nombre (empresa, nombre);

-- Warehouses: controlinv 1 = sales may not leave the stock negative;
-- comprobantes 1 = document handling; bod_nit the customer linked to the
-- warehouse; consigna 1 = goods held provisionally, in transit or on consignment.
ALTER TABLE mae_bodegas
  ADD COLUMN controlinv TINYINT UNSIGNED NOT NULL DEFAULT 0 AFTER nombre,
  ADD COLUMN comprobantes TINYINT UNSIGNED NOT NULL DEFAULT 0 AFTER controlinv,
  ADD COLUMN bod_nit BIGINT UNSIGNED NOT NULL DEFAULT 0 AFTER comprobantes,
  ADD COLUMN consigna TINYINT UNSIGNED NOT NULL DEFAULT 0 AFTER bod_nit,
  ADD KEY ix_mae_bodegas_nombre (empresa, nombre),
  ADD CONSTRAINT ck_mae_bodegas_cod CHECK (cod <= 9999),
  ADD CONSTRAINT ck_mae_bodegas_nit CHECK (bod_nit <= 99999999999999);

CREATE TABLE mae_centros (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(5) NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (empresa, cod),
  KEY ix_mae_centros_nombre (empresa, nombre)
);

CREATE TABLE mae_proyectos (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(10) NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (empresa, cod),
  KEY ix_mae_proyectos_nombre (empresa, nombre)
);

-- Sales zones, each with its branch, cost centre and seller.
CREATE TABLE mae_zonas (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(5) NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  sucursal VARCHAR(5) NOT NULL DEFAULT '',
  centro VARCHAR(5) NOT NULL DEFAULT '',
  vendedor BIGINT UNSIGNED NOT NULL DEFAULT 0,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (empresa, cod),
  KEY ix_mae_zonas_nombre (empresa, nombre)
);

-- Chart of accounts, one per company and year. puc_cod holds the account's
-- digits right-padded with '0' to 20; puc_desc the digit count of each level
-- in order, '0'-filled to 20 ('1105' of levels 1-1-2 is '1105' + 16 '0' with
-- '112' + 17 '0'). puc_ma is 'Aux' for an account that takes postings and a
-- value beginning with 'M' for a major account. puc_gru: balance sheet or
-- profit and loss.
CREATE TABLE mae_puc (
  empresa INT UNSIGNED NOT NULL,
  puc_ano SMALLINT UNSIGNED NOT NULL,
  puc_cod VARCHAR(20) NOT NULL,
  puc_desc VARCHAR(20) NOT NULL DEFAULT '',
  puc_nom VARCHAR(100) NOT NULL DEFAULT '',
  puc_ma VARCHAR(5) NOT NULL DEFAULT 'Aux',
  puc_nat CHAR(1) NOT NULL DEFAULT 'D',
  puc_gru CHAR(1) NOT NULL DEFAULT '',
  puc_ter TINYINT UNSIGNED NOT NULL DEFAULT 0,
  puc_suc TINYINT UNSIGNED NOT NULL DEFAULT 0,
  puc_cen TINYINT UNSIGNED NOT NULL DEFAULT 0,
  puc_proy TINYINT UNSIGNED NOT NULL DEFAULT 0,
  puc_doc TINYINT UNSIGNED NOT NULL DEFAULT 0,
  puc_bp TINYINT UNSIGNED NOT NULL DEFAULT 0,
  puc_tipo_banco TINYINT UNSIGNED NOT NULL DEFAULT 0,
  puc_por DECIMAL(6,3) NOT NULL DEFAULT 0,
  puc_base DECIMAL(16,2) NOT NULL DEFAULT 0,
  puc_tipo_impuesto TINYINT UNSIGNED NOT NULL DEFAULT 0,
  puc_tipoimp VARCHAR(20) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  UNIQUE KEY uk_mae_puc (empresa, puc_ano, puc_cod),
  KEY ix_mae_puc_nombre (empresa, puc_ano, puc_nom)
);

-- Tax rates on products: VAT (mae_iva) and consumption tax (mae_ico), with
-- their accounts (digits, as typed): deductible (puc_des), generated
-- (puc_gen), withheld from the simplified regime (puc_rs), returned (puc_dev).
CREATE TABLE mae_iva (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(2) NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  por DECIMAL(5,2) NOT NULL DEFAULT 0,
  puc_des VARCHAR(20) NOT NULL DEFAULT '',
  puc_gen VARCHAR(20) NOT NULL DEFAULT '',
  puc_rs VARCHAR(20) NOT NULL DEFAULT '',
  puc_dev VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (empresa, cod),
  KEY ix_mae_iva_nombre (empresa, nombre)
);

CREATE TABLE mae_ico (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(2) NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  por DECIMAL(5,2) NOT NULL DEFAULT 0,
  puc_gen VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (empresa, cod),
  KEY ix_mae_ico_nombre (empresa, nombre)
);

-- Product classification. A family carries the ledger accounts of its
-- products (sp_cuentas_art) and habilita_otros: customer orders ask for extra
-- fields for its products.
CREATE TABLE mae_prod_fam (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(20) NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  habilita_otros TINYINT UNSIGNED NOT NULL DEFAULT 0,
  puc_compra VARCHAR(20) NOT NULL DEFAULT '',
  puc_cdev VARCHAR(20) NOT NULL DEFAULT '',
  puc_cdes VARCHAR(20) NOT NULL DEFAULT '',
  puc_ret_renta VARCHAR(20) NOT NULL DEFAULT '',
  puc_ret_iva VARCHAR(20) NOT NULL DEFAULT '',
  puc_ret_ica VARCHAR(20) NOT NULL DEFAULT '',
  puc_ingreso VARCHAR(20) NOT NULL DEFAULT '',
  puc_vdev VARCHAR(20) NOT NULL DEFAULT '',
  puc_vdes VARCHAR(20) NOT NULL DEFAULT '',
  puc_inv VARCHAR(20) NOT NULL DEFAULT '',
  puc_cos VARCHAR(20) NOT NULL DEFAULT '',
  puc_ant_renta VARCHAR(20) NOT NULL DEFAULT '',
  puc_ant_iva VARCHAR(20) NOT NULL DEFAULT '',
  puc_ant_ica VARCHAR(20) NOT NULL DEFAULT '',
  puc_ret_iva_rs VARCHAR(20) NOT NULL DEFAULT '',
  puc_fab_mp VARCHAR(20) NOT NULL DEFAULT '',
  puc_fab_pp VARCHAR(20) NOT NULL DEFAULT '',
  puc_fab_pt VARCHAR(20) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (empresa, cod),
  KEY ix_mae_prod_fam_nombre (empresa, nombre)
);

CREATE TABLE mae_prod_gru (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(20) NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (empresa, cod),
  KEY ix_mae_prod_gru_nombre (empresa, nombre)
);

CREATE TABLE mae_prod_sub (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(20) NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (empresa, cod),
  KEY ix_mae_prod_sub_nombre (empresa, nombre)
);

-- Products. art_tipoprod: 'PT' finished product, 'MP' raw material, 'PF'
-- manufactured, 'FP' manufactured raw material, 'KT' kit, 'DS' discount.
-- art_barras is the main barcode; mae_prod_bar holds the extra ones.
CREATE TABLE mae_productos (
  empresa INT UNSIGNED NOT NULL,
  art_codigo VARCHAR(20) NOT NULL,
  art_nombre VARCHAR(100) NOT NULL DEFAULT '',
  art_barras VARCHAR(20) NOT NULL DEFAULT '',
  art_tipoprod VARCHAR(2) NOT NULL DEFAULT 'PT',
  art_fam VARCHAR(20) NOT NULL DEFAULT '',
  art_gru VARCHAR(20) NOT NULL DEFAULT '',
  art_sub VARCHAR(20) NOT NULL DEFAULT '',
  art_presentacion VARCHAR(20) NOT NULL DEFAULT '',
  art_controlex TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_serie TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_lote TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_sobremedidas TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_iva VARCHAR(2) NOT NULL DEFAULT '',
  art_inc_iva TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_ico VARCHAR(2) NOT NULL DEFAULT '',
  art_inc_ico TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_ico_yo TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_costo DECIMAL(12,2) NOT NULL DEFAULT 0,
  art_pre_vta1 DECIMAL(12,2) NOT NULL DEFAULT 0,
  art_pre_vta2 DECIMAL(12,2) NOT NULL DEFAULT 0,
  art_pre_vta3 DECIMAL(12,2) NOT NULL DEFAULT 0,
  art_pre_vta4 DECIMAL(12,2) NOT NULL DEFAULT 0,
  art_pre_vta5 DECIMAL(12,2) NOT NULL DEFAULT 0,
  art_pre_vta6 DECIMAL(12,2) NOT NULL DEFAULT 0,
  art_bloq_can TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_bloq_pre TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_bloq_desc TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_tope_desc DECIMAL(5,2) NOT NULL DEFAULT 0,
  art_peso DECIMAL(16,4) NOT NULL DEFAULT 0,
  art_durap SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  art_durav SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  art_fab_peso TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_descontinuado TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_ing_ter TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_formulario VARCHAR(10) NOT NULL DEFAULT '',
  art_habilita_web TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_habilita_autor TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_si_costofijo TINYINT UNSIGNED NOT NULL DEFAULT 0,
  art_val_costofijo DECIMAL(14,2) NOT NULL DEFAULT 0,
  art_minimo_alto DECIMAL(7,2) NOT NULL DEFAULT 0,
  art_minimo_ancho DECIMAL(7,2) NOT NULL DEFAULT 0,
  art_minimo_m2 DECIMAL(7,2) NOT NULL DEFAULT 0,
  art_proyectos TINYINT UNSIGNED NOT NULL DEFAULT 0,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (empresa, art_codigo),
  KEY ix_mae_productos_nombre (empresa, art_nombre),
  KEY ix_mae_productos_barras (empresa, art_barras)
);

-- Extra barcodes of a product (bar_cod = art_codigo).
CREATE TABLE mae_prod_bar (
  empresa INT UNSIGNED NOT NULL,
  bar_cod VARCHAR(20) NOT NULL,
  bar_bar VARCHAR(20) NOT NULL,
  PRIMARY KEY (empresa, bar_cod, bar_bar),
  KEY ix_mae_prod_bar_barras (empresa, bar_bar)
);

-- Voucher types: code, name and the class flags the document lists filter on
-- (accounting, inventory, purchase order, quotation, customer order, delivery
-- note, invoice, note; com_fac_tiponot 'D' debit or 'C' credit note).
-- com_inv_tip_doc is the direction of an inventory voucher ('Entrada',
-- 'Salida'), which the stock balance reads.
CREATE TABLE mae_comprobantes (
  empresa INT UNSIGNED NOT NULL,
  com_cod VARCHAR(5) NOT NULL,
  com_nom VARCHAR(100) NOT NULL DEFAULT '',
  com_ctb TINYINT UNSIGNED NOT NULL DEFAULT 0,
  com_inv TINYINT UNSIGNED NOT NULL DEFAULT 0,
  com_odcp TINYINT UNSIGNED NOT NULL DEFAULT 0,
  com_cot TINYINT UNSIGNED NOT NULL DEFAULT 0,
  com_pedc TINYINT UNSIGNED NOT NULL DEFAULT 0,
  com_rem TINYINT UNSIGNED NOT NULL DEFAULT 0,
  com_fac TINYINT UNSIGNED NOT NULL DEFAULT 0,
  com_not TINYINT UNSIGNED NOT NULL DEFAULT 0,
  com_fac_tiponot CHAR(1) NOT NULL DEFAULT '',
  com_inv_tip_doc VARCHAR(10) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (empresa, com_cod),
  KEY ix_mae_comprobantes_nombre (empresa, com_nom)
);

-- Third parties, shared by every company, keyed by their tax id (at most 14
-- digits). ter_descontinuado 1 = disabled, may not be used.
CREATE TABLE mae_terceros (
  TER_NIT BIGINT UNSIGNED NOT NULL,
  TER_DV TINYINT UNSIGNED NOT NULL DEFAULT 0,
  TER_CLASE_NIT VARCHAR(2) NOT NULL DEFAULT '31',
  TER_NOMBRE VARCHAR(100) NOT NULL DEFAULT '',
  TER_DIR VARCHAR(50) NOT NULL DEFAULT '',
  TER_TEL VARCHAR(20) NOT NULL DEFAULT '',
  TER_DEPTO VARCHAR(2) NOT NULL DEFAULT '',
  TER_MUNI VARCHAR(3) NOT NULL DEFAULT '',
  TER_EMAIL VARCHAR(60) NOT NULL DEFAULT '',
  TER_RESPONSABLE_IVA TINYINT UNSIGNED NOT NULL DEFAULT 0,
  TER_REGIMEN CHAR(1) NOT NULL DEFAULT '',
  TER_AGENTE_RETENEDOR TINYINT UNSIGNED NOT NULL DEFAULT 0,
  TER_AUTORETENEDOR TINYINT UNSIGNED NOT NULL DEFAULT 0,
  TER_RESPONSABLE_ICA TINYINT UNSIGNED NOT NULL DEFAULT 0,
  TER_EXENTO_IVA TINYINT UNSIGNED NOT NULL DEFAULT 0,
  TER_GRANCONTRIBUYENTE TINYINT UNSIGNED NOT NULL DEFAULT 0,
  TER_RF_NOTOPE TINYINT UNSIGNED NOT NULL DEFAULT 0,
  TER_CUPO_LOCAL DECIMAL(16,2) NOT NULL DEFAULT 0,
  TER_VENDEDOR BIGINT UNSIGNED NOT NULL DEFAULT 0,
  TER_SUC VARCHAR(5) NOT NULL DEFAULT '',
  TER_ZON VARCHAR(5) NOT NULL DEFAULT '',
  TER_DIAS_CREDITO SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  TER_LPRECIO TINYINT UNSIGNED NOT NULL DEFAULT 1,
  ter_usa_pol TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ter_cod_pol VARCHAR(20) NOT NULL DEFAULT '',
  ter_descontinuado TINYINT UNSIGNED NOT NULL DEFAULT 0,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (TER_NIT),
  KEY ix_mae_terceros_nombre (TER_NOMBRE),
  CONSTRAINT ck_mae_terceros_nit CHECK (TER_NIT <= 99999999999999),
  CONSTRAINT ck_mae_terceros_vendedor CHECK (TER_VENDEDOR <= 99999999999999)
);

-- Kinds of link a third party may have (seller, engineer, employee, ...).
CREATE TABLE ref_tervinculos (
  vinc_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  vinc_nombre VARCHAR(100) NOT NULL,
  KEY ix_ref_tervinculos_nombre (vinc_nombre)
);

INSERT INTO ref_tervinculos (vinc_id, vinc_nombre) VALUES
  (2, 'Empleado'),
  (5, 'Vendedor'),
  (6, 'Ingeniero');

-- The links of each third party.
CREATE TABLE tervinculo (
  tvinc_terid BIGINT UNSIGNED NOT NULL,
  tvinc_vincid INT UNSIGNED NOT NULL,
  PRIMARY KEY (tvinc_terid, tvinc_vincid),
  KEY ix_tervinculo_vinculo (tvinc_vincid)
);

-- Airports (IATA code, name, city and country in Spanish); filled with the
-- travel-agency masters.
CREATE TABLE ref_av_aeropuertos (
  IATA VARCHAR(3) NOT NULL PRIMARY KEY,
  nombre VARCHAR(150) NOT NULL DEFAULT '',
  ciu_esp VARCHAR(50) NOT NULL DEFAULT '',
  pais_esp VARCHAR(30) NOT NULL DEFAULT '',
  KEY ix_ref_av_aeropuertos_ciudad (ciu_esp),
  KEY ix_ref_av_aeropuertos_nombre (nombre)
);

-- Inventory and sales movements, one pair of tables per year made from these
-- templates (sp_crear_tablas_anio). cab_estado: 'Activo', 'Factura' (a
-- delivery note legalised into an invoice), 'Anulado', 'Retorno', 'Proceso',
-- 'Fabrica'. Issues are stored with a negative det_cantidad.
CREATE TABLE movinv_cab_tpl (
  cab_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cab_tip VARCHAR(5) NOT NULL,
  cab_num VARCHAR(18) NOT NULL DEFAULT '',
  cab_fec DATE NOT NULL,
  cab_nit BIGINT UNSIGNED NOT NULL DEFAULT 0,
  cab_estado VARCHAR(10) NOT NULL DEFAULT 'Activo',
  KEY ix_movinv_cab_documento (empresa, cab_tip, cab_num),
  KEY ix_movinv_cab_fecha (empresa, cab_fec)
);

CREATE TABLE movinv_det_tpl (
  det_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  det_cod VARCHAR(20) NOT NULL,
  det_bod SMALLINT UNSIGNED NOT NULL,
  det_cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  det_cantidad_leg DECIMAL(16,4) NOT NULL DEFAULT 0,
  det_cosuni DECIMAL(18,4) NOT NULL DEFAULT 0,
  det_total DECIMAL(18,2) NOT NULL DEFAULT 0,
  det_desc_val DECIMAL(18,2) NOT NULL DEFAULT 0,
  KEY ix_movinv_det_cab (cab_id),
  KEY ix_movinv_det_producto (det_cod, det_bod)
);

-- Documents being captured: one header per capture (tmp_id, the capture's id)
-- and its lines, keyed by it. Rows of every user stay until their capture is
-- saved or dropped.
CREATE TABLE tmp_cabeza (
  tmp_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_empresa INT UNSIGNED NOT NULL,
  tmp_comp VARCHAR(5) NOT NULL DEFAULT '',
  tmp_numero VARCHAR(18) NOT NULL DEFAULT '',
  tmp_fecha DATE NULL,
  tmp_usuario VARCHAR(20) NOT NULL DEFAULT '',
  KEY ix_tmp_cabeza_empresa (tmp_empresa, tmp_fecha)
);

CREATE TABLE tmp_detalle_inv (
  tmp_reg INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_id INT UNSIGNED NOT NULL,
  tmp_cod VARCHAR(20) NOT NULL DEFAULT '',
  tmp_bod SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  tmp_cosuni DECIMAL(18,4) NOT NULL DEFAULT 0,
  tmp_total DECIMAL(18,2) NOT NULL DEFAULT 0,
  tmp_valdesc DECIMAL(18,2) NULL DEFAULT 0,
  KEY ix_tmp_detalle_inv_captura (tmp_id),
  KEY ix_tmp_detalle_inv_producto (tmp_cod, tmp_bod)
);
