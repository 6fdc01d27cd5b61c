-- The product master: every column the product form keeps, its side tables
-- (components by production state, grouped products, other taxes, prices by
-- quantity range, web data), the production states it reads, the discount
-- types of the electronic invoice and the form's components work table.

-- Presentation, size, colour and location are kept whole (the form shows and
-- saves them whole); the main barcode as wide as a scanned GS1 code.
ALTER TABLE mae_productos
  MODIFY art_barras VARCHAR(30) NOT NULL DEFAULT '',
  MODIFY art_presentacion VARCHAR(512) NOT NULL DEFAULT '',
  MODIFY art_costo DECIMAL(18,2) NOT NULL DEFAULT 0,
  MODIFY art_pre_vta1 DECIMAL(18,2) NOT NULL DEFAULT 0,
  MODIFY art_pre_vta2 DECIMAL(18,2) NOT NULL DEFAULT 0,
  MODIFY art_pre_vta3 DECIMAL(18,2) NOT NULL DEFAULT 0,
  MODIFY art_pre_vta4 DECIMAL(18,2) NOT NULL DEFAULT 0,
  MODIFY art_pre_vta5 DECIMAL(18,2) NOT NULL DEFAULT 0,
  MODIFY art_pre_vta6 DECIMAL(18,2) NOT NULL DEFAULT 0,
  MODIFY art_tope_desc DECIMAL(16,2) UNSIGNED NOT NULL DEFAULT 0,
  MODIFY art_peso DECIMAL(16,6) UNSIGNED NOT NULL DEFAULT 0,
  MODIFY art_durap DECIMAL(16,6) UNSIGNED NOT NULL DEFAULT 0,
  MODIFY art_durav DECIMAL(16,6) UNSIGNED NOT NULL DEFAULT 0,
  MODIFY art_val_costofijo DECIMAL(14,2) UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS art_transporte TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS art_talla VARCHAR(512) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS art_color VARCHAR(512) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS art_ubicacion VARCHAR(512) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS art_lote_tipo VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS art_id_des TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS art_can_min DECIMAL(18,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS art_can_max DECIMAL(18,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS art_venta_minimo DECIMAL(18,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS art_horno_temp1 SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS art_horno_temp2 SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS art_horno_tempf SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS art_horno_tiempoh SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS art_horno_tiempoenfr SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS art_text_etiqtemp VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS art_av_paq TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS art_av_col SMALLINT UNSIGNED NOT NULL DEFAULT 1;

-- A barcode names one product of a company.
ALTER TABLE mae_prod_bar
  MODIFY bar_bar VARCHAR(30) NOT NULL,
  ADD UNIQUE KEY IF NOT EXISTS uk_mae_prod_bar (empresa, bar_bar);

-- Other taxes of a company (the tax kinds of the tax authority in ref), with
-- their ledger accounts.
CREATE TABLE IF NOT EXISTS mae_tributos (
  empresa INT UNSIGNED NOT NULL,
  codigo VARCHAR(20) NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  ref VARCHAR(3) NOT NULL DEFAULT '',
  por DECIMAL(5,3) UNSIGNED NOT NULL DEFAULT 0,
  puc_gen VARCHAR(20) NOT NULL DEFAULT '',
  puc_rec VARCHAR(20) NOT NULL DEFAULT '',
  puc_des VARCHAR(20) NOT NULL DEFAULT '',
  puc_dev VARCHAR(20) NOT NULL DEFAULT '',
  puc_ret VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (empresa, codigo),
  KEY ix_mae_tributos_nombre (empresa, nombre)
);

-- Components of a product by production state (0: a kit's, or not tied to one).
CREATE TABLE IF NOT EXISTS mae_productos_mp (
  empresa INT UNSIGNED NOT NULL,
  mp_codigo VARCHAR(20) NOT NULL,
  mp_estp INT UNSIGNED NOT NULL DEFAULT 0,
  mp_codigo_mp VARCHAR(20) NOT NULL,
  mp_cantidad DECIMAL(12,3) NOT NULL DEFAULT 0,
  mp_valor DECIMAL(13,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (empresa, mp_codigo, mp_estp, mp_codigo_mp)
);

-- Products grouped under a package product; paq_row the grid row it came from.
CREATE TABLE IF NOT EXISTS mae_productos_paq (
  empresa INT UNSIGNED NOT NULL,
  paq_cod VARCHAR(20) NOT NULL,
  paq_paq VARCHAR(20) NOT NULL,
  paq_row INT UNSIGNED NOT NULL DEFAULT 0,
  paq_can DECIMAL(16,4) NOT NULL DEFAULT 1,
  KEY ix_mae_productos_paq (empresa, paq_cod, paq_row)
);

-- Other taxes of a product; trib_inc 1 when the sale price includes it. The
-- same tax may be chosen twice.
CREATE TABLE IF NOT EXISTS mae_productos_trib (
  empresa INT UNSIGNED NOT NULL,
  trib_codigo VARCHAR(20) NOT NULL,
  trib_codt VARCHAR(2) NOT NULL,
  trib_inc TINYINT UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_mae_productos_trib (empresa, trib_codigo)
);

-- Sale prices by quantity range.
CREATE TABLE IF NOT EXISTS mae_productos_rp (
  empresa INT UNSIGNED NOT NULL,
  rp_codigo VARCHAR(20) NOT NULL,
  rp_row BIGINT UNSIGNED NOT NULL DEFAULT 0,
  rp_ini BIGINT UNSIGNED NOT NULL DEFAULT 0,
  rp_fin BIGINT UNSIGNED NOT NULL DEFAULT 0,
  rp_pv DECIMAL(16,2) UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_mae_productos_rp (empresa, rp_codigo, rp_row)
);

-- The web shop's text and up to five image-bank ids (0: none).
CREATE TABLE IF NOT EXISTS mae_productos_web (
  empresa INT UNSIGNED NOT NULL,
  web_codigo VARCHAR(20) NOT NULL,
  web_descripcion VARCHAR(2500) NOT NULL DEFAULT '',
  web_img1 INT UNSIGNED NOT NULL DEFAULT 0,
  web_img2 INT UNSIGNED NOT NULL DEFAULT 0,
  web_img3 INT UNSIGNED NOT NULL DEFAULT 0,
  web_img4 INT UNSIGNED NOT NULL DEFAULT 0,
  web_img5 INT UNSIGNED NOT NULL DEFAULT 0,
  UNIQUE KEY uk_mae_productos_web (empresa, web_codigo)
);

-- Production states and the families they apply to (kept by the production
-- states master).
CREATE TABLE IF NOT EXISTS mae_produccion_estados (
  empresa INT UNSIGNED NOT NULL,
  estp_cod INT UNSIGNED NOT NULL,
  estp_nom VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (empresa, estp_cod)
);

CREATE TABLE IF NOT EXISTS mae_produccion_estadosfam (
  empresa INT UNSIGNED NOT NULL,
  estpf_cod INT UNSIGNED NOT NULL,
  estpf_fam VARCHAR(20) NOT NULL,
  PRIMARY KEY (empresa, estpf_fam, estpf_cod)
);

-- Code lists of the electronic-invoice annex, by list number ('6.3.7'
-- discount types); shared by every company.
CREATE TABLE IF NOT EXISTS ref_dian_fetablasref (
  tablaref VARCHAR(10) NOT NULL,
  id VARCHAR(10) NOT NULL,
  descr VARCHAR(200) NOT NULL DEFAULT '',
  PRIMARY KEY (tablaref, id)
);

-- Source: db/reference/data/dian_codigos_descuento.csv (see db/reference/README.md).
INSERT IGNORE INTO ref_dian_fetablasref (tablaref, id, descr) VALUES
  ('6.3.7', '00', 'Descuento por impuesto asumido'),
  ('6.3.7', '01', 'Pague uno lleve otro'),
  ('6.3.7', '02', 'Descuentos contractuales'),
  ('6.3.7', '03', 'Descuento por pronto pago'),
  ('6.3.7', '04', 'Envío gratis'),
  ('6.3.7', '05', 'Descuentos específicos por inventarios'),
  ('6.3.7', '06', 'Descuento por monto de compras'),
  ('6.3.7', '07', 'Descuento de temporada'),
  ('6.3.7', '08', 'Descuento por actualización de productos / servicios'),
  ('6.3.7', '09', 'Descuento general'),
  ('6.3.7', '10', 'Descuento por volumen'),
  ('6.3.7', '11', 'Otro descuento');

-- The components of the products open in product forms, one set per open
-- form (tmp_id, from tmp_promp_forma), so two forms on one product never
-- share rows. The form removes both when it closes.
CREATE TABLE IF NOT EXISTS tmp_promp_forma (
  tmp_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  usuario VARCHAR(20) NOT NULL DEFAULT '',
  fecha DATETIME NULL
);

CREATE TABLE IF NOT EXISTS tmp_promp (
  tmp_id INT UNSIGNED NOT NULL,
  empresa INT UNSIGNED NOT NULL,
  tmp_cod VARCHAR(20) NOT NULL,
  tmp_est INT UNSIGNED NOT NULL DEFAULT 0,
  tmp_codmp VARCHAR(20) NOT NULL,
  tmp_canmp DECIMAL(12,3) NOT NULL DEFAULT 0,
  tmp_valmp DECIMAL(13,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (tmp_id, empresa, tmp_cod, tmp_est, tmp_codmp)
);
