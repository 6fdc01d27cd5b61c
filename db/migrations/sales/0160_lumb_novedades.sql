-- The monthly readings of a rental contract's machines: one row per contract,
-- year, month, machine and serial. nov_estado is 0 while captured and 1 once
-- the month has been billed. Texts are kept without trailing blanks.
CREATE TABLE IF NOT EXISTS mae_lumb_contratos_novedades (
  nov_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  empresa INT UNSIGNED NOT NULL,
  cto_num VARCHAR(20) NOT NULL,
  nov_ano SMALLINT UNSIGNED NOT NULL,
  nov_mes TINYINT UNSIGNED NOT NULL,
  nov_equipo VARCHAR(20) NOT NULL DEFAULT '',
  nov_serie VARCHAR(30) NOT NULL DEFAULT '',
  nov_contador_ant DECIMAL(16,2) NOT NULL DEFAULT 0,
  nov_contador_act DECIMAL(16,2) NOT NULL DEFAULT 0,
  nov_creditos DECIMAL(16,2) NOT NULL DEFAULT 0,
  nov_estado TINYINT UNSIGNED NOT NULL DEFAULT 0,
  UNIQUE KEY ux_mae_lumb_contratos_novedades (empresa, cto_num, nov_ano, nov_mes, nov_equipo,
                                              nov_serie)
);
