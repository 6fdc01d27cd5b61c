-- The novelties of a period: instalments, days and hours with their
-- decimals (2.5 hours of overtime), and what an incapacity or a vacation
-- line carries for the settlement and the electronic payroll, one row per
-- novelty line, gone with it.
ALTER TABLE nom_det_nov MODIFY dnov_cuotas DECIMAL(12,2) UNSIGNED NOT NULL DEFAULT 0;

-- An incapacity: its kind (the concept's, matched against the company's
-- nom_fijos_incap rows of the year), first and last day, calendar days and
-- the whole incapacity's pay (each settlement pays the days inside its
-- period).
CREATE TABLE IF NOT EXISTS nom_det_incap (
  dnov_id INT UNSIGNED NOT NULL,
  empresa INT UNSIGNED NOT NULL,
  inc_empleado BIGINT UNSIGNED NOT NULL,
  inc_concepto INT UNSIGNED NOT NULL,
  inc_tipo VARCHAR(5) NOT NULL,
  inc_fecini DATE NOT NULL,
  inc_fecfin DATE NOT NULL,
  inc_dias SMALLINT UNSIGNED NOT NULL,
  inc_valor DECIMAL(16,2) NOT NULL DEFAULT 0,
  inc_frecuencia CHAR(1) NOT NULL,
  PRIMARY KEY (dnov_id),
  KEY ix_nom_det_incap (empresa, inc_empleado, inc_fecini),
  CONSTRAINT fk_nom_det_incap FOREIGN KEY (dnov_id) REFERENCES nom_det_nov (dnov_id)
    ON DELETE CASCADE
);

-- A vacation: the working days taken (Monday to Saturday, holidays out), the
-- first and last day of the leave, its calendar days and the day of return.
CREATE TABLE IF NOT EXISTS nom_det_vac (
  dnov_id INT UNSIGNED NOT NULL,
  empresa INT UNSIGNED NOT NULL,
  vac_empleado BIGINT UNSIGNED NOT NULL,
  vac_fecini DATE NOT NULL,
  vac_fecfin DATE NOT NULL,
  vac_dias_habiles SMALLINT UNSIGNED NOT NULL,
  vac_dias_calendario SMALLINT UNSIGNED NOT NULL,
  vac_fecregreso DATE NOT NULL,
  PRIMARY KEY (dnov_id),
  KEY ix_nom_det_vac (empresa, vac_empleado, vac_fecini),
  CONSTRAINT fk_nom_det_vac FOREIGN KEY (dnov_id) REFERENCES nom_det_nov (dnov_id)
    ON DELETE CASCADE
);

-- The novelties hold pay and people's health and leave: audited as the
-- other tables of money and people's data.
CALL sp_crear_triggers_aud_maestros();
