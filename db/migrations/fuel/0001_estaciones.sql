-- The service-station desk (FUELDESK, right "E"): the log of the queries
-- made to the station provider's services, what the provider's client
-- fetched for each query, and what the desk's imports took from it (the
-- station's products, clients, sales with their lines and payments, its
-- payment forms), with the provider settings of each company. Every row
-- belongs to a company; the tables go only to the users holding the right.

-- One query to a provider service. The desk writes the row; the provider's
-- client writes its result; an import of it marks eds_transfer.
CREATE TABLE IF NOT EXISTS eds_consultas (
  id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  eds_servicio VARCHAR(10) NOT NULL,
  eds_fecha DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  eds_fecini VARCHAR(10) NOT NULL DEFAULT '',
  eds_fecfin VARCHAR(10) NOT NULL DEFAULT '',
  eds_consulta VARCHAR(8192) NOT NULL DEFAULT '',
  eds_transfer TINYINT UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_eds_consultas_servicio (empresa, eds_servicio, eds_fecha),
  CONSTRAINT ck_eds_consultas_servicio
    CHECK (eds_servicio IN ('products', 'clients', 'sales', 'fesales'))
);

-- What the provider answered to one query, as it came: a JSON array of its
-- items, which the imports read.
CREATE TABLE IF NOT EXISTS eds_respuestas (
  consulta BIGINT UNSIGNED NOT NULL PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  respuesta LONGTEXT NOT NULL,
  CONSTRAINT ck_eds_respuestas_json CHECK (JSON_VALID(respuesta))
);

-- The station's products, by the provider's reference, and the product of
-- the system each one is linked to.
CREATE TABLE IF NOT EXISTS eds_products (
  empresa INT UNSIGNED NOT NULL,
  edsp_ref VARCHAR(20) NOT NULL,
  edsp_description VARCHAR(255) NOT NULL DEFAULT '',
  edsp_category VARCHAR(30) NOT NULL DEFAULT '',
  edsp_presentation VARCHAR(20) NOT NULL DEFAULT '',
  edsp_teskalcod VARCHAR(20) NOT NULL DEFAULT '',
  edsp_consulta BIGINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (empresa, edsp_ref)
);

-- The station's clients, by their document number.
CREATE TABLE IF NOT EXISTS eds_clients (
  empresa INT UNSIGNED NOT NULL,
  edsc_document BIGINT UNSIGNED NOT NULL,
  edsc_document_type VARCHAR(5) NOT NULL DEFAULT '',
  edsc_name VARCHAR(255) NOT NULL DEFAULT '',
  edsc_last_name VARCHAR(100) NOT NULL DEFAULT '',
  edsc_address VARCHAR(100) NOT NULL DEFAULT '',
  edsc_phone VARCHAR(50) NOT NULL DEFAULT '',
  edsc_city_code VARCHAR(5) NOT NULL DEFAULT '',
  edsc_email VARCHAR(100) NOT NULL DEFAULT '',
  edsc_consulta BIGINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (empresa, edsc_document),
  CONSTRAINT ck_eds_clients_document CHECK (edsc_document <= 99999999999999)
);

-- A station sale, by the provider's id; teskalid is the system document
-- made from it (0 while none) and remisiones names the vouchers made.
CREATE TABLE IF NOT EXISTS eds_sales_cab (
  empresa INT UNSIGNED NOT NULL,
  id BIGINT UNSIGNED NOT NULL,
  prefix VARCHAR(5) NOT NULL DEFAULT '',
  document VARCHAR(18) NOT NULL DEFAULT '',
  date_sale DATETIME NOT NULL,
  total DECIMAL(18,2) NOT NULL DEFAULT 0,
  plate VARCHAR(10) NOT NULL DEFAULT '',
  terminal_name VARCHAR(50) NOT NULL DEFAULT '',
  face VARCHAR(11) NOT NULL DEFAULT '',
  hose VARCHAR(11) NOT NULL DEFAULT '',
  customer_document BIGINT UNSIGNED NOT NULL DEFAULT 0,
  customer_first_name VARCHAR(100) NOT NULL DEFAULT '',
  default_payment_code VARCHAR(10) NOT NULL DEFAULT '',
  default_payment_name VARCHAR(50) NOT NULL DEFAULT '',
  default_payment_value DECIMAL(18,2) NOT NULL DEFAULT 0,
  electronica TINYINT UNSIGNED NOT NULL DEFAULT 0,
  teskalid BIGINT UNSIGNED NOT NULL DEFAULT 0,
  remisiones VARCHAR(256) NOT NULL DEFAULT '',
  consulta BIGINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (empresa, id),
  KEY ix_eds_sales_cab_fecha (empresa, date_sale),
  CONSTRAINT ck_eds_sales_cab_cliente CHECK (customer_document <= 99999999999999)
);

-- The products of a station sale.
CREATE TABLE IF NOT EXISTS eds_sales_det (
  empresa INT UNSIGNED NOT NULL,
  sale_id BIGINT UNSIGNED NOT NULL,
  linea INT UNSIGNED NOT NULL,
  product_ref VARCHAR(20) NOT NULL DEFAULT '',
  quantity DECIMAL(14,3) NOT NULL DEFAULT 0,
  price DECIMAL(18,2) NOT NULL DEFAULT 0,
  total DECIMAL(18,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (empresa, sale_id, linea)
);

-- The payments of a station sale: id is the provider's (0 for one added in
-- the system), teskalid the row's own.
CREATE TABLE IF NOT EXISTS eds_sales_pagos (
  teskalid BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  id BIGINT UNSIGNED NOT NULL DEFAULT 0,
  sale_id BIGINT UNSIGNED NOT NULL,
  value DECIMAL(18,2) NOT NULL DEFAULT 0,
  code VARCHAR(10) NOT NULL DEFAULT '',
  name VARCHAR(50) NOT NULL DEFAULT '',
  KEY ix_eds_sales_pagos_venta (empresa, sale_id)
);

-- The station's payment forms and the account of the system each one takes.
CREATE TABLE IF NOT EXISTS eds_cuentas_fpago (
  empresa INT UNSIGNED NOT NULL,
  eds_cod_pago VARCHAR(10) NOT NULL,
  eds_nom_pago VARCHAR(50) NOT NULL DEFAULT '',
  eds_teskal_cuenta VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (empresa, eds_cod_pago)
);

-- The provider settings of a company; the client secret is kept sealed
-- (platform/os/secret_box.h), never in the clear.
CREATE TABLE IF NOT EXISTS eds_config (
  ID BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  client_id VARCHAR(250) NOT NULL DEFAULT '',
  client_secret VARCHAR(400) NOT NULL DEFAULT '',
  grant_type VARCHAR(250) NOT NULL DEFAULT '',
  scope VARCHAR(250) NOT NULL DEFAULT '',
  branch_id VARCHAR(250) NOT NULL DEFAULT '',
  UNIQUE KEY ux_eds_config_empresa (empresa)
);

CALL sp_crear_triggers_aud_maestros();
