-- The production monitor's advance and posting.
--
-- tmp_fab_monitor: the components an order line consumed on its way through
-- the production states, one row per component and lot, written when the
-- line leaves a state that consumes raw materials and marked tmp_terminado
-- by the posting of its finished goods, in the same unit of work. The rows
-- stay across sessions: they are the posting's source, not a form's scratch.
-- tmp_simp 1: the component is credited on its raw-material account, any
-- other value on its work-in-process one. tmp_cab_tip/tmp_cab_num name the
-- production order the line entered production with.
CREATE TABLE IF NOT EXISTS tmp_fab_monitor (
  empresa INT UNSIGNED NOT NULL,
  tmp_cab_ano SMALLINT UNSIGNED NOT NULL,
  tmp_id_det INT UNSIGNED NOT NULL,
  tmp_cod_pf VARCHAR(20) NOT NULL,
  tmp_cod_mp VARCHAR(20) NOT NULL,
  tmp_bod SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_can_mp DECIMAL(16,4) NOT NULL DEFAULT 0,
  tmp_cosu_mp DECIMAL(16,2) NOT NULL DEFAULT 0,
  tmp_cost_mp DECIMAL(16,2) NOT NULL DEFAULT 0,
  tmp_lot VARCHAR(20) NOT NULL DEFAULT '',
  tmp_lotf VARCHAR(10) NOT NULL DEFAULT '',
  tmp_lotv VARCHAR(10) NOT NULL DEFAULT '',
  tmp_simp TINYINT UNSIGNED NOT NULL DEFAULT 1,
  tmp_cab_tip VARCHAR(5) NOT NULL DEFAULT '',
  tmp_cab_num VARCHAR(20) NOT NULL DEFAULT '',
  tmp_terminado TINYINT UNSIGNED NOT NULL DEFAULT 0,
  crea_fecha DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (empresa, tmp_cab_ano, tmp_id_det, tmp_cod_mp, tmp_lot)
);

-- A move names its company, so the history is read by company, year and
-- order line; rows written before carry 0.
ALTER TABLE movinv_fab_estados
  ADD COLUMN IF NOT EXISTS empresa INT UNSIGNED NOT NULL DEFAULT 0 AFTER estp_id,
  ADD INDEX IF NOT EXISTS ix_movinv_fab_estados_empresa (empresa, estp_ano, estp_id_det, estp_id);
