-- Masters of particular kinds of company, listed by the masters browser:
-- the travel agencies' distribution systems, trip types and destinations;
-- the rental contracts with their equipment lines; the condominium's unit
-- models with their ownership coefficients, and its units.

CREATE TABLE IF NOT EXISTS mae_gds (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(5) NOT NULL,
  nombre VARCHAR(80) NOT NULL DEFAULT '',
  UNIQUE KEY ux_mae_gds (empresa, cod),
  KEY ix_mae_gds_nombre (empresa, nombre)
);

CREATE TABLE IF NOT EXISTS mae_tipoviaje (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(5) NOT NULL,
  nombre VARCHAR(80) NOT NULL DEFAULT '',
  UNIQUE KEY ux_mae_tipoviaje (empresa, cod),
  KEY ix_mae_tipoviaje_nombre (empresa, nombre)
);

CREATE TABLE IF NOT EXISTS mae_destino (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(5) NOT NULL,
  nombre VARCHAR(80) NOT NULL DEFAULT '',
  UNIQUE KEY ux_mae_destino (empresa, cod),
  KEY ix_mae_destino_nombre (empresa, nombre)
);

-- cto_estado is "Activo" or "Retirado"; cto_nit a third party's TER_NIT.
CREATE TABLE IF NOT EXISTS mae_lumb_contratos (
  empresa INT UNSIGNED NOT NULL,
  cto_num VARCHAR(20) NOT NULL,
  cto_tipo VARCHAR(100) NOT NULL DEFAULT '',
  cto_frecuencia VARCHAR(100) NOT NULL DEFAULT '',
  cto_estado VARCHAR(100) NOT NULL DEFAULT '',
  cto_nit BIGINT UNSIGNED NOT NULL DEFAULT 0,
  cto_fini VARCHAR(10) NOT NULL DEFAULT '',
  cto_ffin VARCHAR(10) NOT NULL DEFAULT '',
  cto_basa_copiado TINYINT UNSIGNED NOT NULL DEFAULT 0,
  cto_global TINYINT UNSIGNED NOT NULL DEFAULT 0,
  cto_cop_incluidas BIGINT UNSIGNED NOT NULL DEFAULT 0,
  cto_valor_global DECIMAL(16,2) NOT NULL DEFAULT 0,
  cto_rango1_ini BIGINT UNSIGNED NOT NULL DEFAULT 0,
  cto_rango1_fin BIGINT UNSIGNED NOT NULL DEFAULT 0,
  cto_rango1_valuni DECIMAL(16,2) NOT NULL DEFAULT 0,
  cto_rango2_ini BIGINT UNSIGNED NOT NULL DEFAULT 0,
  cto_rango2_fin BIGINT UNSIGNED NOT NULL DEFAULT 0,
  cto_rango2_valuni DECIMAL(16,2) NOT NULL DEFAULT 0,
  cto_rango3_ini BIGINT UNSIGNED NOT NULL DEFAULT 0,
  cto_rango3_fin BIGINT UNSIGNED NOT NULL DEFAULT 0,
  cto_rango3_valuni DECIMAL(16,2) NOT NULL DEFAULT 0,
  UNIQUE KEY ux_mae_lumb_contratos (empresa, cto_num),
  KEY ix_mae_lumb_contratos_nit (empresa, cto_nit)
);

-- The equipment lines, kept as the contract form's grid cells give them.
CREATE TABLE IF NOT EXISTS mae_lumb_contratos_lineas (
  lcto_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cto_num VARCHAR(20) NOT NULL,
  lcto_equipo VARCHAR(20) NOT NULL DEFAULT '',
  lcto_num_servicio VARCHAR(50) NOT NULL DEFAULT '',
  lcto_serie VARCHAR(50) NOT NULL DEFAULT '',
  lcto_cargo_basico VARCHAR(20) NOT NULL DEFAULT '',
  lcto_copias VARCHAR(20) NOT NULL DEFAULT '',
  lcto_val_copia VARCHAR(20) NOT NULL DEFAULT '',
  lcto_ultima_lectura VARCHAR(20) NOT NULL DEFAULT '',
  lcto_contacto VARCHAR(100) NOT NULL DEFAULT '',
  lcto_cargo VARCHAR(100) NOT NULL DEFAULT '',
  lcto_ubicacion VARCHAR(100) NOT NULL DEFAULT '',
  lcto_telefono VARCHAR(50) NOT NULL DEFAULT '',
  lcto_municipio VARCHAR(100) NOT NULL DEFAULT '',
  lcto_email VARCHAR(100) NOT NULL DEFAULT '',
  KEY ix_mae_lumb_contratos_lineas (empresa, cto_num)
);

CREATE TABLE IF NOT EXISTS proph_mae_coef (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(5) NOT NULL,
  nom VARCHAR(80) NOT NULL DEFAULT '',
  tipo_inm VARCHAR(20) NOT NULL DEFAULT '',
  area DECIMAL(12,2) NOT NULL DEFAULT 0,
  coeficiente DECIMAL(6,3) NOT NULL DEFAULT 0,
  valor DECIMAL(16,2) NOT NULL DEFAULT 0,
  UNIQUE KEY ux_proph_mae_coef (empresa, cod),
  KEY ix_proph_mae_coef_nom (empresa, nom)
);

CREATE TABLE IF NOT EXISTS proph_mae_inm (
  empresa INT UNSIGNED NOT NULL,
  cod VARCHAR(10) NOT NULL,
  zona VARCHAR(5) NOT NULL DEFAULT '',
  numero VARCHAR(5) NOT NULL DEFAULT '',
  modelo VARCHAR(5) NOT NULL DEFAULT '',
  matricula VARCHAR(50) NOT NULL DEFAULT '',
  chip VARCHAR(50) NOT NULL DEFAULT '',
  propietario BIGINT UNSIGNED NOT NULL DEFAULT 0,
  arrendatario BIGINT UNSIGNED NOT NULL DEFAULT 0,
  telefono VARCHAR(20) NOT NULL DEFAULT '',
  celular VARCHAR(20) NOT NULL DEFAULT '',
  cobrar_a VARCHAR(1) NOT NULL DEFAULT 'P',
  email VARCHAR(100) NOT NULL DEFAULT '',
  UNIQUE KEY ux_proph_mae_inm (empresa, cod),
  UNIQUE KEY ux_proph_mae_inm_numero (empresa, zona, numero),
  KEY ix_proph_mae_inm_zona (empresa, zona),
  KEY ix_proph_mae_inm_numero (empresa, numero)
);

-- The browser lists these by name too.
CREATE INDEX IF NOT EXISTS ix_mae_trib_cab_nombre ON mae_trib_cab (empresa, trib_nombre);
CREATE INDEX IF NOT EXISTS ix_mae_produccion_estados_nom ON mae_produccion_estados (empresa, estp_nom);
