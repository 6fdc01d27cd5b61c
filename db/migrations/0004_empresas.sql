-- Companies. One row per company, keyed by its code (the primary key keeps two
-- new companies from taking the same code). The four name columns keep
-- the pairing the company form gives them: the box "Primer Nombre" is stored in
-- 1apellido, "Otros Nombres" in 2apellido, "Primer Apellido" in 1nombre and
-- "Segundo Apellido" in 2nombre; stored rows rely on it.
CREATE TABLE empresas (
  cod INT UNSIGNED NOT NULL,
  tipo_ctb VARCHAR(5) NOT NULL DEFAULT 'PCGA',
  emp_pcga INT UNSIGNED NOT NULL DEFAULT 0,
  tipo VARCHAR(20) NOT NULL DEFAULT 'General',
  nit BIGINT UNSIGNED NOT NULL DEFAULT 0,
  dv TINYINT UNSIGNED NOT NULL DEFAULT 0,
  clasenit VARCHAR(2) NOT NULL DEFAULT '31',
  `1apellido` VARCHAR(60) NOT NULL DEFAULT '',
  `2apellido` VARCHAR(60) NOT NULL DEFAULT '',
  `1nombre` VARCHAR(60) NOT NULL DEFAULT '',
  `2nombre` VARCHAR(60) NOT NULL DEFAULT '',
  rsocial VARCHAR(100) NOT NULL DEFAULT '',
  direccion VARCHAR(50) NOT NULL DEFAULT '',
  telefono VARCHAR(20) NOT NULL DEFAULT '',
  fax VARCHAR(20) NOT NULL DEFAULT '',
  departamento VARCHAR(2) NOT NULL DEFAULT '',
  municipio VARCHAR(3) NOT NULL DEFAULT '',
  email VARCHAR(60) NOT NULL DEFAULT '',
  web VARCHAR(60) NOT NULL DEFAULT '',
  reg_mercantil VARCHAR(15) NOT NULL DEFAULT '',
  resp_iva SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  reg_iva CHAR(1) NOT NULL DEFAULT '',
  agente_ret SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  granc SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  autoret SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  resp_ica SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  bod SMALLINT UNSIGNED NOT NULL DEFAULT 1,
  suc VARCHAR(5) NOT NULL DEFAULT '',
  cen VARCHAR(5) NOT NULL DEFAULT '',
  zon VARCHAR(5) NOT NULL DEFAULT '',
  tipoconex VARCHAR(6) NOT NULL DEFAULT 'Local',
  conremota VARCHAR(90) NOT NULL DEFAULT '',
  servidor VARCHAR(90) NOT NULL DEFAULT '',
  puerto VARCHAR(10) NOT NULL DEFAULT '',
  basedatos VARCHAR(100) NOT NULL DEFAULT '',
  usuario VARCHAR(20) NOT NULL DEFAULT '',
  clave VARCHAR(20) NOT NULL DEFAULT '',
  codremota INT UNSIGNED NOT NULL DEFAULT 0,
  logotipo VARCHAR(150) NOT NULL DEFAULT '',
  actividad1 VARCHAR(6) NOT NULL DEFAULT '',
  emp_color INT NOT NULL DEFAULT 16777215,
  emp_logoid BIGINT UNSIGNED NOT NULL DEFAULT 0,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (cod),
  KEY ix_empresas_pcga (tipo_ctb, emp_pcga)
);

-- Branches of a company.
CREATE TABLE mae_sucursales (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(5) NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  direccion VARCHAR(100) NOT NULL DEFAULT '',
  telefono VARCHAR(20) NOT NULL DEFAULT '',
  depto VARCHAR(2) NOT NULL DEFAULT '',
  muni VARCHAR(3) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (empresa, cod)
);

-- Warehouses of a company; the code is a number of up to four digits.
CREATE TABLE mae_bodegas (
  empresa INT UNSIGNED NOT NULL,
  cod SMALLINT UNSIGNED NOT NULL,
  nombre VARCHAR(100) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (empresa, cod)
);

-- The companies as the session and the reports read them. The first three columns
-- are the code, the display name and the tax id, in this order (read by position);
-- then what the company choice reads, then the rest of the row for report headers.
-- The display name is the business name for a NIT, otherwise the name parts.
CREATE VIEW vempresas AS
SELECT e.cod,
       CASE WHEN e.clasenit = '31' AND TRIM(e.rsocial) <> '' THEN e.rsocial
            ELSE TRIM(CONCAT_WS(' ', NULLIF(TRIM(e.`1apellido`), ''), NULLIF(TRIM(e.`2apellido`), ''),
                                NULLIF(TRIM(e.`1nombre`), ''), NULLIF(TRIM(e.`2nombre`), '')))
       END AS nombre,
       e.nit, e.dv, e.tipo, e.tipo_ctb, e.emp_logoid, e.tipoconex, e.servidor, e.puerto,
       e.basedatos, e.usuario, e.clave, e.codremota, e.emp_color, e.logotipo,
       e.emp_pcga, e.clasenit, e.rsocial, e.direccion, e.telefono, e.fax, e.email, e.web,
       e.departamento, d.dep_nombre, e.municipio, m.mun_nombre, e.reg_mercantil, e.actividad1,
       e.resp_iva, e.reg_iva, e.agente_ret, e.granc, e.autoret, e.resp_ica,
       e.bod, e.suc, e.cen, e.zon
  FROM empresas e
  LEFT JOIN ref_departamentos d ON d.dep_codigo = e.departamento
  LEFT JOIN ref_municipios m ON m.mun_departamento = e.departamento AND m.mun_codigo = e.municipio;
