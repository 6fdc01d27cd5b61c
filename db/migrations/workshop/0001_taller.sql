-- The workshop: its masters (equipment groups, reasons for entry, the parts
-- inspected at reception, the vehicles and equipment) and its work orders
-- (the per-company counter, the header, its events, the parts' remarks and
-- the parts installed). Every row carries its company; an order is keyed by
-- company and number, and every reader joins and filters by company.

CREATE TABLE IF NOT EXISTS taller_grupos (
  gru_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  gru_nombre VARCHAR(100) NOT NULL DEFAULT '',
  gru_path VARCHAR(256) NOT NULL DEFAULT '',
  KEY ix_taller_grupos_empresa (empresa, gru_nombre)
);

CREATE TABLE IF NOT EXISTS taller_motivos (
  mot_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  mot_motivo VARCHAR(100) NOT NULL DEFAULT '',
  KEY ix_taller_motivos_empresa (empresa, mot_motivo)
);

CREATE TABLE IF NOT EXISTS taller_partes_estado (
  epar_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  epar_nom VARCHAR(100) NOT NULL DEFAULT '',
  epar_can TINYINT UNSIGNED NOT NULL DEFAULT 0 CHECK (epar_can <= 99),
  KEY ix_taller_partes_estado_empresa (empresa, epar_id)
);

-- The equipment table was first made by the purchases, which register each
-- serial they receive; here it gets its master's key and widths. Its audit
-- triggers name the key, so they are made again after it is renamed. A
-- serial is kept once per company, and equipment registered without one
-- keeps NULL there, as many as there are.
DROP TRIGGER IF EXISTS taller_equipos_aud_ai;
DROP TRIGGER IF EXISTS taller_equipos_aud_au;
DROP TRIGGER IF EXISTS taller_equipos_aud_ad;
ALTER TABLE taller_equipos
  CHANGE COLUMN id eq_id INT UNSIGNED NOT NULL AUTO_INCREMENT,
  MODIFY eq_serie VARCHAR(30) NULL DEFAULT NULL,
  MODIFY eq_grupo INT UNSIGNED NOT NULL DEFAULT 0,
  MODIFY eq_kmg BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS ix_taller_equipos_placa (empresa, eq_placa),
  ADD KEY IF NOT EXISTS ix_taller_equipos_grupo (empresa, eq_grupo);

-- The work-order counter: the row (empresa, 1) holds the next order's number.
CREATE TABLE IF NOT EXISTS taller_consecutivos (
  empresa INT UNSIGNED NOT NULL,
  con_id INT UNSIGNED NOT NULL,
  con_entrada BIGINT UNSIGNED NOT NULL DEFAULT 1,
  PRIMARY KEY (empresa, con_id)
);

CREATE TABLE IF NOT EXISTS taller_movimiento (
  empresa INT UNSIGNED NOT NULL,
  mov_id BIGINT UNSIGNED NOT NULL,
  mov_fecha DATE NOT NULL,
  mov_motivo INT UNSIGNED NOT NULL DEFAULT 0,
  mov_ter BIGINT UNSIGNED NOT NULL DEFAULT 0,
  mov_placa INT UNSIGNED NOT NULL DEFAULT 0,
  mov_estado VARCHAR(20) NOT NULL DEFAULT 'Activo',
  mov_tipomov VARCHAR(20) NOT NULL DEFAULT 'Entrada',
  mov_ing BIGINT UNSIGNED NOT NULL DEFAULT 0,
  mov_fecentrega DATE NULL,
  mov_horentrega TIME NULL,
  mov_fecrealentrega DATETIME NULL,
  mov_foto1 VARCHAR(256) NOT NULL DEFAULT '',
  mov_foto2 VARCHAR(256) NOT NULL DEFAULT '',
  mov_foto3 VARCHAR(256) NOT NULL DEFAULT '',
  mov_foto4 VARCHAR(256) NOT NULL DEFAULT '',
  mov_foto5 VARCHAR(256) NOT NULL DEFAULT '',
  mov_quien VARCHAR(100) NOT NULL DEFAULT '',
  mov_qdir VARCHAR(100) NOT NULL DEFAULT '',
  mov_qtel VARCHAR(30) NOT NULL DEFAULT '',
  mov_qemail VARCHAR(100) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  mod_usuario VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (empresa, mov_id),
  KEY ix_taller_movimiento_motivo (empresa, mov_motivo),
  KEY ix_taller_movimiento_placa (empresa, mov_placa),
  KEY ix_taller_movimiento_tercero (empresa, mov_ter)
);

-- An order's events: "E" reception, "C" comment, "S" delivery. lmov_id is the
-- event's own number, given by the database.
CREATE TABLE IF NOT EXISTS taller_lmovimiento (
  lmov_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  mov_id BIGINT UNSIGNED NOT NULL,
  lmov_fecha DATE NOT NULL,
  lmov_hora TIME NOT NULL,
  lmov_km BIGINT UNSIGNED NOT NULL DEFAULT 0,
  lmov_comenta VARCHAR(2000) NOT NULL DEFAULT '',
  lmov_ing BIGINT UNSIGNED NOT NULL DEFAULT 0,
  lmov_tipomov CHAR(1) NOT NULL,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  KEY ix_taller_lmovimiento_orden (empresa, mov_id),
  KEY ix_taller_lmovimiento_fecha (empresa, lmov_fecha)
);

-- The remark on each inspected part of an order.
CREATE TABLE IF NOT EXISTS taller_lestpar (
  lepar_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  mov_id BIGINT UNSIGNED NOT NULL,
  lepar_cod INT UNSIGNED NOT NULL,
  lepar_com VARCHAR(100) NOT NULL DEFAULT '',
  KEY ix_taller_lestpar_orden (empresa, mov_id),
  KEY ix_taller_lestpar_parte (empresa, lepar_cod)
);

-- The parts installed on an order, by the event that recorded them.
CREATE TABLE IF NOT EXISTS taller_lpartes (
  lpar_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  mov_id BIGINT UNSIGNED NOT NULL,
  lpar_lmov_id BIGINT UNSIGNED NOT NULL,
  lpar_cod VARCHAR(20) NOT NULL DEFAULT '',
  lpar_can DECIMAL(14,2) NOT NULL DEFAULT 0,
  lpar_vru DECIMAL(18,2) NOT NULL DEFAULT 0,
  KEY ix_taller_lpartes_orden (empresa, mov_id)
);

CALL sp_crear_triggers_aud_maestros();
