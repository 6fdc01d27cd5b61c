-- Budgets by account: the header (made by the reports' migration) gains its
-- date, responsible and the user who last saved it; its lines carry thirteen
-- amounts (the year and its months), its changes the increases, decreases
-- and transfers of one line. The account pick writes the accounts marked in
-- one run into a fixed work table keyed by that run, and the capture form
-- takes them out again.

ALTER TABLE presup_cab
  ADD COLUMN IF NOT EXISTS presup_fec CHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS presup_responsable BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS presup_usuario VARCHAR(20) NOT NULL DEFAULT '';

CREATE TABLE IF NOT EXISTS presup_det (
  id_det BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  lpresup_cta VARCHAR(20) NOT NULL,
  lpresup_mskcta VARCHAR(20) NOT NULL DEFAULT '',
  lpresup_cen VARCHAR(5) NOT NULL DEFAULT '',
  lpresup_motivo CHAR(1) NOT NULL DEFAULT 'N',
  lpresup_00 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_01 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_02 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_03 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_04 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_05 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_06 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_07 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_08 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_09 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_10 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_11 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_12 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_comenta VARCHAR(250) NOT NULL DEFAULT '',
  lpresup_nivel TINYINT UNSIGNED NOT NULL DEFAULT 0,
  lpresup_ma VARCHAR(3) NOT NULL DEFAULT 'Aux',
  UNIQUE KEY ux_presup_det_linea (cab_id, lpresup_cta, lpresup_cen)
);

-- One change of a line: its kind's word ("Aumento", "Disminución",
-- "Traslado", "Recibo" for the line a transfer reaches), the amounts with
-- their sign, and for a transfer the other line (id and masked code).
CREATE TABLE IF NOT EXISTS presup_mov (
  id_mov BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_det BIGINT UNSIGNED NOT NULL,
  lpresup_motivo VARCHAR(15) NOT NULL DEFAULT '',
  lpresup_00 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_01 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_02 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_03 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_04 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_05 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_06 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_07 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_08 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_09 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_10 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_11 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_12 DECIMAL(17,2) NOT NULL DEFAULT 0,
  lpresup_destino VARCHAR(20) NOT NULL DEFAULT '',
  lpresup_par BIGINT UNSIGNED NOT NULL DEFAULT 0,
  lpresup_fecha DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  lpresup_user VARCHAR(80) NOT NULL DEFAULT '',
  lpresup_comenta VARCHAR(250) NOT NULL DEFAULT '',
  KEY ix_presup_mov_linea (id_det, id_mov)
);

CREATE TABLE IF NOT EXISTS tmp_presupuesto (
  tmpp_corrida CHAR(36) NOT NULL,
  tmpp_empresa INT UNSIGNED NOT NULL,
  tmpp_ano SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  tmpp_orden INT UNSIGNED NOT NULL DEFAULT 0,
  tmpp_mskcod VARCHAR(20) NOT NULL DEFAULT '',
  tmpp_nom VARCHAR(150) NOT NULL DEFAULT '',
  tmpp_cod VARCHAR(20) NOT NULL DEFAULT '',
  tmpp_desc VARCHAR(20) NOT NULL DEFAULT '',
  tmpp_nat VARCHAR(3) NOT NULL DEFAULT '',
  tmpp_ma VARCHAR(3) NOT NULL DEFAULT '',
  tmpp_nivel TINYINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (tmpp_corrida, tmpp_empresa, tmpp_cod)
);

CALL sp_crear_triggers_aud_maestros();
