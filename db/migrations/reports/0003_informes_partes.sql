-- What the report builder's routines need beyond the plain roll-up:
--   rep_cuentas: the part of a run an account is rolled up in ("SP-GYP" rolls
--   each section apart; '' elsewhere), whether its code is cut into level
--   rows ("SP-TRIRF" cuts only the withholding accounts, though every account
--   below a level counts in its sums), how many of its lines meet the
--   report's filters ("SP-BALPRU-TER" lists only those accounts) and the
--   chart row it takes its flags from (its own, else its longest prefix's);
--   rep_niveles: the part, the level's chart data and the first account (in
--   code order) that reached it;
--   rep_cuentas_ter: a run's sums per account and third party.
ALTER TABLE rep_cuentas
  ADD COLUMN seccion VARCHAR(3) NOT NULL DEFAULT '' AFTER corrida,
  ADD COLUMN corta BOOLEAN NOT NULL DEFAULT TRUE,
  ADD COLUMN filtradas INT NOT NULL DEFAULT 0,
  ADD COLUMN puc VARCHAR(20) NULL,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (corrida, seccion, cuenta);

ALTER TABLE rep_niveles
  ADD COLUMN seccion VARCHAR(3) NOT NULL DEFAULT '' AFTER corrida,
  ADD COLUMN primera VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN nombre VARCHAR(150) NOT NULL DEFAULT '',
  ADD COLUMN naturaleza VARCHAR(3) NOT NULL DEFAULT 'Deb',
  ADD COLUMN mascara VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN mayor VARCHAR(3) NOT NULL DEFAULT 'Aux',
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (corrida, seccion, codigo);

CREATE TABLE IF NOT EXISTS rep_cuentas_ter (
  corrida BIGINT UNSIGNED NOT NULL,
  cuenta VARCHAR(20) NOT NULL,
  tercero DECIMAL(18,0) NOT NULL,
  empresa INT UNSIGNED NOT NULL,
  anio SMALLINT UNSIGNED NOT NULL,
  ant_debito DECIMAL(20,2) NOT NULL DEFAULT 0,
  ant_credito DECIMAL(20,2) NOT NULL DEFAULT 0,
  debito DECIMAL(20,2) NOT NULL DEFAULT 0,
  credito DECIMAL(20,2) NOT NULL DEFAULT 0,
  filtradas INT NOT NULL DEFAULT 0,
  PRIMARY KEY (corrida, cuenta, tercero)
);
