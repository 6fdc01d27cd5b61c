-- The production monitor: the history of the production states an order line
-- went through, one row per move (estp_ano the year of the line's tables,
-- estp_id_det its id; estp_est_act the state it reached, 999999 finished).
-- A line's current state is its last row; a line without rows has not
-- entered production. The monitor reads the last row of each line listed.
CREATE TABLE IF NOT EXISTS movinv_fab_estados (
  estp_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  estp_ano SMALLINT UNSIGNED NOT NULL,
  estp_id_det INT UNSIGNED NOT NULL,
  estp_tip_odp VARCHAR(5) NOT NULL DEFAULT '',
  estp_num_odp VARCHAR(20) NOT NULL DEFAULT '',
  estp_est_ant INT UNSIGNED NOT NULL DEFAULT 0,
  estp_est_act INT UNSIGNED NOT NULL DEFAULT 0,
  estp_comenta VARCHAR(500) NOT NULL DEFAULT '',
  estp_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY ix_movinv_fab_estados_linea (estp_ano, estp_id_det, estp_id)
);
