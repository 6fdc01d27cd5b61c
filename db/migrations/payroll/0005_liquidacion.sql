-- The settlement run: the company's yearly data it computes from, the
-- employee's payment frequency it selects by, the incapacity parameters of
-- the official-data form and the period lock rows.

-- The yearly data of a company: working-day hours, the transport aid's limit
-- (in minimum wages), the contribution and benefit rates (per cent) with the
-- receivers' tax ids, the exemption limit of art. 114-1 E.T. (minimum wages)
-- and the hours of a month. A rate left NULL refuses the settlement naming it.
ALTER TABLE nom_fijos
  ADD COLUMN IF NOT EXISTS hor_ini_d VARCHAR(5) NULL,
  ADD COLUMN IF NOT EXISTS hor_fin_d VARCHAR(5) NULL,
  ADD COLUMN IF NOT EXISTS aux_trans_lim DECIMAL(8,2) NULL,
  ADD COLUMN IF NOT EXISTS ap_sena DECIMAL(8,4) NULL,
  ADD COLUMN IF NOT EXISTS nit_sena BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ap_icbf DECIMAL(8,4) NULL,
  ADD COLUMN IF NOT EXISTS nit_icbf BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ap_ccf DECIMAL(8,4) NULL,
  ADD COLUMN IF NOT EXISTS nit_ccf BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ap_excl DECIMAL(8,2) NULL,
  ADD COLUMN IF NOT EXISTS nit_arl BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cp_ces DECIMAL(8,4) NULL,
  ADD COLUMN IF NOT EXISTS cp_pri DECIMAL(8,4) NULL,
  ADD COLUMN IF NOT EXISTS cp_vac DECIMAL(8,4) NULL,
  ADD COLUMN IF NOT EXISTS cp_int DECIMAL(8,4) NULL,
  ADD COLUMN IF NOT EXISTS ss_sal1 DECIMAL(8,4) NULL,  -- health, employer
  ADD COLUMN IF NOT EXISTS ss_sal2 DECIMAL(8,4) NULL,  -- health, employee
  ADD COLUMN IF NOT EXISTS ss_pen1 DECIMAL(8,4) NULL,  -- pension, employer
  ADD COLUMN IF NOT EXISTS ss_pen2 DECIMAL(8,4) NULL,  -- pension, employee
  ADD COLUMN IF NOT EXISTS hor_mes DECIMAL(6,2) NULL;

-- A row stored without them takes the reference rows in force on 1 January
-- of its year; a value given is kept.
CREATE OR REPLACE TRIGGER nom_fijos_prefill BEFORE INSERT ON nom_fijos FOR EACH ROW
BEGIN
  DECLARE v_dia DATE DEFAULT MAKEDATE(NEW.ano, 1);
  SET NEW.hor_ini_d = IFNULL(NEW.hor_ini_d, (SELECT valor FROM ref_nom_jornada
      WHERE parametro = 'NOCTURNO-FIN' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia) LIMIT 1));
  SET NEW.hor_fin_d = IFNULL(NEW.hor_fin_d, (SELECT valor FROM ref_nom_jornada
      WHERE parametro = 'NOCTURNO-INICIO' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia) LIMIT 1));
  SET NEW.hor_mes = IFNULL(NEW.hor_mes, (SELECT CAST(valor AS DECIMAL(6,2)) * 5 FROM ref_nom_jornada
      WHERE parametro = 'JORNADA-MAX-SEMANAL' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia) LIMIT 1));
  SET NEW.aux_trans_lim = IFNULL(NEW.aux_trans_lim, (SELECT valor FROM ref_nom_parametros
      WHERE codigo = 'AUXILIO-TRANSPORTE-TOPE' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
  SET NEW.ap_sena = IFNULL(NEW.ap_sena, (SELECT tarifa_porcentaje FROM ref_nom_aportes
      WHERE codigo = 'SENA-EMPLEADOR' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
  SET NEW.ap_icbf = IFNULL(NEW.ap_icbf, (SELECT tarifa_porcentaje FROM ref_nom_aportes
      WHERE codigo = 'ICBF-EMPLEADOR' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
  SET NEW.ap_ccf = IFNULL(NEW.ap_ccf, (SELECT tarifa_porcentaje FROM ref_nom_aportes
      WHERE codigo = 'CCF-EMPLEADOR' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
  SET NEW.ap_excl = IFNULL(NEW.ap_excl, (SELECT base_hasta_smmlv FROM ref_nom_aportes
      WHERE codigo = 'SENA-EMPLEADOR-EXONERADO' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
  SET NEW.cp_ces = IFNULL(NEW.cp_ces, (SELECT tarifa_porcentaje FROM ref_nom_prestaciones
      WHERE codigo = 'CESANTIAS' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
  SET NEW.cp_pri = IFNULL(NEW.cp_pri, (SELECT tarifa_porcentaje FROM ref_nom_prestaciones
      WHERE codigo = 'PRIMA-SERVICIOS' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
  SET NEW.cp_vac = IFNULL(NEW.cp_vac, (SELECT tarifa_porcentaje FROM ref_nom_prestaciones
      WHERE codigo = 'VACACIONES' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
  SET NEW.cp_int = IFNULL(NEW.cp_int, (SELECT tarifa_porcentaje FROM ref_nom_prestaciones
      WHERE codigo = 'INTERESES-CESANTIAS' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
  SET NEW.ss_sal1 = IFNULL(NEW.ss_sal1, (SELECT tarifa_porcentaje FROM ref_nom_aportes
      WHERE codigo = 'SALUD-EMPLEADOR' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
  SET NEW.ss_sal2 = IFNULL(NEW.ss_sal2, (SELECT tarifa_porcentaje FROM ref_nom_aportes
      WHERE codigo = 'SALUD-TRABAJADOR' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
  SET NEW.ss_pen1 = IFNULL(NEW.ss_pen1, (SELECT tarifa_porcentaje FROM ref_nom_aportes
      WHERE codigo = 'PENSION-EMPLEADOR' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
  SET NEW.ss_pen2 = IFNULL(NEW.ss_pen2, (SELECT tarifa_porcentaje FROM ref_nom_aportes
      WHERE codigo = 'PENSION-TRABAJADOR' AND vigencia_desde <= v_dia
        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_dia)));
END;

-- The rows stored before: the same values.
UPDATE nom_fijos f SET
  hor_ini_d = (SELECT valor FROM ref_nom_jornada WHERE parametro = 'NOCTURNO-FIN'
                  AND vigencia_desde <= MAKEDATE(f.ano, 1)
                  AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1)) LIMIT 1),
  hor_fin_d = (SELECT valor FROM ref_nom_jornada WHERE parametro = 'NOCTURNO-INICIO'
                  AND vigencia_desde <= MAKEDATE(f.ano, 1)
                  AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1)) LIMIT 1),
  hor_mes = (SELECT CAST(valor AS DECIMAL(6,2)) * 5 FROM ref_nom_jornada
                WHERE parametro = 'JORNADA-MAX-SEMANAL' AND vigencia_desde <= MAKEDATE(f.ano, 1)
                  AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1)) LIMIT 1),
  aux_trans_lim = (SELECT valor FROM ref_nom_parametros WHERE codigo = 'AUXILIO-TRANSPORTE-TOPE'
                      AND vigencia_desde <= MAKEDATE(f.ano, 1)
                      AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1))),
  ap_excl = (SELECT base_hasta_smmlv FROM ref_nom_aportes WHERE codigo = 'SENA-EMPLEADOR-EXONERADO'
                AND vigencia_desde <= MAKEDATE(f.ano, 1)
                AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1)));
UPDATE nom_fijos f SET
  ap_sena = (SELECT tarifa_porcentaje FROM ref_nom_aportes WHERE codigo = 'SENA-EMPLEADOR'
                AND vigencia_desde <= MAKEDATE(f.ano, 1)
                AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1))),
  ap_icbf = (SELECT tarifa_porcentaje FROM ref_nom_aportes WHERE codigo = 'ICBF-EMPLEADOR'
                AND vigencia_desde <= MAKEDATE(f.ano, 1)
                AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1))),
  ap_ccf = (SELECT tarifa_porcentaje FROM ref_nom_aportes WHERE codigo = 'CCF-EMPLEADOR'
                AND vigencia_desde <= MAKEDATE(f.ano, 1)
                AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1))),
  cp_ces = (SELECT tarifa_porcentaje FROM ref_nom_prestaciones WHERE codigo = 'CESANTIAS'
                AND vigencia_desde <= MAKEDATE(f.ano, 1)
                AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1))),
  cp_pri = (SELECT tarifa_porcentaje FROM ref_nom_prestaciones WHERE codigo = 'PRIMA-SERVICIOS'
                AND vigencia_desde <= MAKEDATE(f.ano, 1)
                AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1))),
  cp_vac = (SELECT tarifa_porcentaje FROM ref_nom_prestaciones WHERE codigo = 'VACACIONES'
                AND vigencia_desde <= MAKEDATE(f.ano, 1)
                AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1))),
  cp_int = (SELECT tarifa_porcentaje FROM ref_nom_prestaciones WHERE codigo = 'INTERESES-CESANTIAS'
                AND vigencia_desde <= MAKEDATE(f.ano, 1)
                AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1))),
  ss_sal1 = (SELECT tarifa_porcentaje FROM ref_nom_aportes WHERE codigo = 'SALUD-EMPLEADOR'
                AND vigencia_desde <= MAKEDATE(f.ano, 1)
                AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1))),
  ss_sal2 = (SELECT tarifa_porcentaje FROM ref_nom_aportes WHERE codigo = 'SALUD-TRABAJADOR'
                AND vigencia_desde <= MAKEDATE(f.ano, 1)
                AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1))),
  ss_pen1 = (SELECT tarifa_porcentaje FROM ref_nom_aportes WHERE codigo = 'PENSION-EMPLEADOR'
                AND vigencia_desde <= MAKEDATE(f.ano, 1)
                AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1))),
  ss_pen2 = (SELECT tarifa_porcentaje FROM ref_nom_aportes WHERE codigo = 'PENSION-TRABAJADOR'
                AND vigencia_desde <= MAKEDATE(f.ano, 1)
                AND (vigencia_hasta IS NULL OR vigencia_hasta >= MAKEDATE(f.ano, 1)));

-- The incapacity parameters of the official-data form, per company and year:
-- by kind, from one day to another, the share paid and the share claimed
-- back from the third party that pays it.
CREATE TABLE IF NOT EXISTS nom_fijos_incap (
  empresa INT UNSIGNED NOT NULL,
  ano SMALLINT UNSIGNED NOT NULL,
  inc_id INT UNSIGNED NOT NULL,
  inc_tipo VARCHAR(5) NOT NULL DEFAULT '',
  inc_dia_desde SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  inc_dia_hasta SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  inc_pct_pago DECIMAL(8,2) NOT NULL DEFAULT 0,
  inc_pct_cobro DECIMAL(8,2) NOT NULL DEFAULT 0,
  inc_tercero BIGINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (empresa, ano, inc_id)
);

-- How the employee is paid: 'Q' fortnightly (the master's default), 'M'
-- monthly. The settlement of a frequency takes its employees only.
ALTER TABLE nom_mae_empleados
  ADD COLUMN IF NOT EXISTS emp_perpag CHAR(1) NOT NULL DEFAULT 'Q' AFTER emp_tipocto,
  ADD CONSTRAINT ck_nom_mae_empleados_perpag CHECK (emp_perpag IN ('Q', 'M'));

-- One row per company, year, frequency and period, taken FOR UPDATE by the
-- settlement run so that two sessions never settle one period at once. The
-- settlements themselves keep no unique key: two of a period stay listable.
CREATE TABLE IF NOT EXISTS nom_liq_bloqueo (
  empresa INT UNSIGNED NOT NULL,
  ano SMALLINT UNSIGNED NOT NULL,
  frecuencia VARCHAR(11) NOT NULL,
  periodo SMALLINT NOT NULL,
  PRIMARY KEY (empresa, ano, frecuencia, periodo)
);

-- Concepts paid by hours (novelties of overtime and surcharges): the novelty
-- gives the hours; the hour is paid at nconc_horas_base per cent plus the
-- sum of the rates named in nconc_recargo (parameters of ref_nom_jornada,
-- comma-separated), in force on the novelty's date.
ALTER TABLE nom_mae_conc
  ADD COLUMN IF NOT EXISTS nconc_horas_base DECIMAL(5,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nconc_recargo VARCHAR(200) NOT NULL DEFAULT '';
