-- Users and their rights.
--
-- usuarios: the login reads the first six columns by position, so they stay first
-- and in this order. Ids are kept in lower case (the login looks them up lower-cased
-- and the database account carries the same name). clave holds an Argon2id hash
-- (libsodium crypto_pwhash_str), never the password itself.
CREATE TABLE usuarios (
  id VARCHAR(20) NOT NULL PRIMARY KEY,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  clave VARCHAR(128) NOT NULL DEFAULT '',
  tipo CHAR(1) NOT NULL DEFAULT 'U',
  nit BIGINT UNSIGNED NOT NULL DEFAULT 0,
  suc VARCHAR(5) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL
);

-- usu_permisos: one row per granted item, by company (empresa), user (id) and kind
-- (op_tipo). Kinds and the columns they fill:
--   'emp'  access to the company                          op_com blank
--   'op'   a menu option                                  op_id_1, op_id_2
--   'com'  a voucher type                                 op_com = voucher type code
--   'bod'  a warehouse                                    op_com = warehouse code as a number
--   'pcr'  an account allowed in cash-receipt lines        op_com = account code
--   'pcb'  a cash or bank account receiving cash receipts  op_com = account code
--
-- Option codes and their rows. The permission class is asked with an option kind
-- (3), an option code (2) and a qualifier (1); it answers "allowed" when a row
--   empresa = company, id = user (lower case), op_tipo = kind,
--   op_id_1 = option code, op_id_2 = qualifier
-- exists (trailing blanks do not count, so code "1" with a blank matches op_id_1 '1').
-- An error while asking refuses. Only users of kind 'U' are asked; kind 'A' may use
-- everything. ref_opciones lists the codes of the main menu (first level: one
-- character; second level: two; a third level goes in op_id_2):
--   1 Maestros                2 Movimiento Contable      3 Tesorería
--   4 Inventarios             5 Ventas y Facturación Electrónica
--   6 Producción              7 Nómina                   8 Créditos
--   9 Presupuestos            A Propiedad Horizontal     C Consultas
--   C1 Consulta Contabilidad  C3 Consulta Inventarios    C5 Registros de Auditoría
--   E Estaciones de Servicio  R Reportes                 S Servicio Técnico (taller)
--   Y Herramientas            Y1 Calculadora             Y2 Corrección de Datos
--   Y3 Importar Datos
-- Each code is a row of its own: granting "C1" does not grant "C", and the menu
-- "Consultas" stays closed without its own "C" row.
CREATE TABLE usu_permisos (
  empresa INT UNSIGNED NOT NULL,
  id VARCHAR(20) NOT NULL,
  op_tipo VARCHAR(3) NOT NULL,
  op_id_1 VARCHAR(2) NOT NULL DEFAULT '',
  op_id_2 VARCHAR(1) NOT NULL DEFAULT '',
  op_com VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (empresa, id, op_tipo, op_id_1, op_id_2, op_com),
  KEY ix_usu_permisos_usuario (id, op_tipo)
);

-- The menu options offered to the user administration, in menu order.
CREATE TABLE ref_opciones (
  op_id_1 VARCHAR(2) NOT NULL,
  op_id_2 VARCHAR(1) NOT NULL DEFAULT '',
  op_nombre VARCHAR(100) NOT NULL,
  PRIMARY KEY (op_id_1, op_id_2)
);

INSERT INTO ref_opciones (op_id_1, op_id_2, op_nombre) VALUES
  ('1', '', 'Maestros'),
  ('2', '', 'Movimiento Contable'),
  ('3', '', 'Tesorería'),
  ('4', '', 'Inventarios'),
  ('5', '', 'Ventas y Facturación Electrónica'),
  ('6', '', 'Producción'),
  ('7', '', 'Nómina'),
  ('8', '', 'Créditos'),
  ('9', '', 'Presupuestos'),
  ('A', '', 'Propiedad Horizontal'),
  ('C', '', 'Consultas'),
  ('C1', '', 'Consulta de Contabilidad'),
  ('C3', '', 'Consulta de Inventarios'),
  ('C5', '', 'Registros de Auditoría'),
  ('E', '', 'Estaciones de Servicio'),
  ('R', '', 'Reportes'),
  ('S', '', 'Servicio Técnico'),
  ('Y', '', 'Herramientas'),
  ('Y1', '', 'Calculadora'),
  ('Y2', '', 'Corrección de Datos en Movimientos'),
  ('Y3', '', 'Importar Datos');

-- The alerts a user sees in a company (the alert ids of ref_alertas).
CREATE TABLE usu_alertas (
  empresa INT UNSIGNED NOT NULL,
  usu_id VARCHAR(20) NOT NULL,
  usu_alerta VARCHAR(50) NOT NULL,
  PRIMARY KEY (empresa, usu_id, usu_alerta)
);
