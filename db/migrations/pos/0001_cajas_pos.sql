-- The point of sale: its cash registers, the opening cash of each day and
-- what its work rows need beside the other captures'.

-- One row per register. The terminal names its register by `id`; the row
-- names the company and every default of the register's sales.
-- caja_pwd_cajon holds the Argon2id hash of the drawer password (the
-- 20-character text as typed, padded with blanks); blank: no password.
CREATE TABLE mae_cajapos (
  id VARCHAR(20) NOT NULL PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  caja_descripcion VARCHAR(100) NOT NULL DEFAULT '',
  caja_dir VARCHAR(100) NOT NULL DEFAULT '',
  caja_tel VARCHAR(30) NOT NULL DEFAULT '',
  caja_depto VARCHAR(2) NOT NULL DEFAULT '',
  caja_mun VARCHAR(3) NOT NULL DEFAULT '',
  caja_fac VARCHAR(5) NOT NULL DEFAULT '',
  caja_ter BIGINT UNSIGNED NOT NULL DEFAULT 0,
  caja_zon VARCHAR(5) NOT NULL DEFAULT '',
  caja_bod SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  caja_cta_efectivo VARCHAR(20) NOT NULL DEFAULT '',
  caja_cta_tdeb VARCHAR(20) NOT NULL DEFAULT '',
  caja_cta_tcre VARCHAR(20) NOT NULL DEFAULT '',
  caja_cta_bonos VARCHAR(20) NOT NULL DEFAULT '',
  caja_cta_chq VARCHAR(20) NOT NULL DEFAULT '',
  caja_cta_cdto VARCHAR(20) NOT NULL DEFAULT '',
  caja_cta_separa VARCHAR(20) NOT NULL DEFAULT '',
  caja_nom_impresora VARCHAR(255) NOT NULL DEFAULT '',
  caja_com_abrecaja VARCHAR(80) NOT NULL DEFAULT '',
  caja_comx TINYINT UNSIGNED NOT NULL DEFAULT 0,
  caja_pwd_cajon VARCHAR(255) NOT NULL DEFAULT '',
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  KEY ix_mae_cajapos_empresa (empresa, id)
);

-- The opening cash of a register on a day: at most one row.
CREATE TABLE movpos_base (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  caja VARCHAR(20) NOT NULL,
  base_fecha DATE NOT NULL,
  base_valor DECIMAL(16,2) NOT NULL DEFAULT 0,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  UNIQUE KEY uk_movpos_base (empresa, caja, base_fecha)
);

-- A sale being captured is a work header of module "pos" carrying its
-- register, so each register clears only its own; the token is written with
-- the first line and travels with the sale when it is recorded.
ALTER TABLE tmp_cabeza
  ADD COLUMN IF NOT EXISTS tmp_caja VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_token VARCHAR(64) NOT NULL DEFAULT '',
  ADD KEY IF NOT EXISTS ix_tmp_cabeza_caja (tmp_empresa, tmp_modulo, tmp_caja);
