-- Payroll: employees, concepts, accounts by cost centre, yearly constants,
-- novelty batches and settlements. A settlement header (nom_liqempl_cab)
-- carries its lines (nom_liqempl_det), the adjustment copy of lines for the
-- electronic payroll (nom_liqempl_detaj) and its provisions and
-- contributions (nom_liqempl_appf); the three go with their header.

-- Kinds of payroll concept (earnings, deductions, provisions, ...): the
-- accounts by cost centre are kept per kind.
CREATE TABLE IF NOT EXISTS ref_nom_tipos (
  tnom_tip VARCHAR(5) NOT NULL,
  tnom_nom VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (tnom_tip)
);

CREATE TABLE IF NOT EXISTS nom_mae_empleados (
  empresa INT UNSIGNED NOT NULL,
  nit BIGINT UNSIGNED NOT NULL,            -- the third party's TER_NIT
  estado VARCHAR(10) NOT NULL DEFAULT 'Activo',
  emp_salario DECIMAL(16,2) NOT NULL DEFAULT 0,
  emp_integral TINYINT UNSIGNED NOT NULL DEFAULT 0,
  emp_clase_riesgo TINYINT UNSIGNED NOT NULL DEFAULT 1,  -- ARL class, 1 to 5
  emp_suc VARCHAR(5) NOT NULL DEFAULT '',
  emp_cenc VARCHAR(5) NOT NULL DEFAULT '',
  emp_tipocto VARCHAR(5) NOT NULL DEFAULT '',
  emp_fecingreso DATE NULL,
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  modif_usuario VARCHAR(20) NOT NULL DEFAULT '',
  modif_fecha DATETIME NULL,
  PRIMARY KEY (empresa, nit),
  CONSTRAINT ck_nom_mae_empleados_riesgo CHECK (emp_clase_riesgo BETWEEN 1 AND 5)
);

CREATE TABLE IF NOT EXISTS nom_mae_conc (
  empresa INT UNSIGNED NOT NULL,
  nconc_cod INT UNSIGNED NOT NULL,
  nconc_nom VARCHAR(100) NOT NULL DEFAULT '',
  nconc_tnom VARCHAR(5) NOT NULL DEFAULT '',
  nconc_tipo_cal CHAR(1) NOT NULL DEFAULT 'A',  -- 'M': the user gives its value
  nconc_tipo_val CHAR(1) NOT NULL DEFAULT 'V',
  nconc_recurrente TINYINT UNSIGNED NOT NULL DEFAULT 0,
  nconc_nat CHAR(1) NOT NULL DEFAULT '+',       -- '+' earning, '-' deduction
  nconc_cta VARCHAR(20) NOT NULL DEFAULT '',
  nconc_valbase TINYINT UNSIGNED NOT NULL DEFAULT 1,  -- 1: counts in the contribution base
  PRIMARY KEY (empresa, nconc_cod),
  KEY ix_nom_mae_conc_nombre (empresa, nconc_nom)
);

CREATE TABLE IF NOT EXISTS nom_mae_ctbcen (
  empresa INT UNSIGNED NOT NULL,
  cen_cod VARCHAR(5) NOT NULL,
  cen_tnom VARCHAR(5) NOT NULL,
  cen_ctb_deb VARCHAR(20) NOT NULL DEFAULT '',
  cen_ctb_cre VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (empresa, cen_cod, cen_tnom)
);

-- Yearly constants of a company and the outgoing mail of its payslips
-- (mail_pwd sealed, common/secret_box.h).
CREATE TABLE IF NOT EXISTS nom_fijos (
  empresa INT UNSIGNED NOT NULL,
  ano SMALLINT UNSIGNED NOT NULL,
  sal_minimo DECIMAL(16,2) NOT NULL DEFAULT 0,
  aux_trans DECIMAL(16,2) NOT NULL DEFAULT 0,
  sal_minimo_int DECIMAL(8,2) NOT NULL DEFAULT 10,
  sal_minimo_int_fp DECIMAL(8,2) NOT NULL DEFAULT 30,
  val_uvt DECIMAL(16,2) NOT NULL DEFAULT 0,
  exonerado TINYINT UNSIGNED NOT NULL DEFAULT 0,  -- art. 114-1 E.T.
  mail_host VARCHAR(100) NOT NULL DEFAULT '',
  mail_port VARCHAR(5) NOT NULL DEFAULT '',
  mail_usr VARCHAR(150) NOT NULL DEFAULT '',
  mail_pwd VARCHAR(200) NOT NULL DEFAULT '',
  PRIMARY KEY (empresa, ano)
);

CREATE TABLE IF NOT EXISTS nom_cab_nov (
  nov_id INT UNSIGNED NOT NULL AUTO_INCREMENT,
  empresa INT UNSIGNED NOT NULL,
  nov_ano SMALLINT UNSIGNED NOT NULL,
  nov_frecuencia CHAR(1) NOT NULL,   -- 'M' monthly, 'Q' fortnightly
  nov_periodo TINYINT UNSIGNED NOT NULL,
  PRIMARY KEY (nov_id),
  UNIQUE KEY uk_nom_cab_nov (empresa, nov_ano, nov_frecuencia, nov_periodo)
);

CREATE TABLE IF NOT EXISTS nom_det_nov (
  dnov_id INT UNSIGNED NOT NULL AUTO_INCREMENT,
  nov_id INT UNSIGNED NOT NULL,
  dnov_empl BIGINT UNSIGNED NOT NULL,
  dnov_conc INT UNSIGNED NOT NULL,
  dnov_fecini DATE NULL,
  dnov_cuotas SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  dnov_fecfin DATE NULL,
  dnov_valor DECIMAL(16,2) NOT NULL DEFAULT 0,
  dnov_benef BIGINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (dnov_id),
  KEY ix_nom_det_nov (nov_id, dnov_empl),
  CONSTRAINT fk_nom_det_nov FOREIGN KEY (nov_id) REFERENCES nom_cab_nov (nov_id) ON DELETE CASCADE
);

CREATE TABLE IF NOT EXISTS nom_liqempl_cab (
  cab_id INT UNSIGNED NOT NULL AUTO_INCREMENT,
  empresa INT UNSIGNED NOT NULL,
  cab_ano SMALLINT UNSIGNED NOT NULL,
  cab_frecuencia VARCHAR(11) NOT NULL,   -- 'Mensual', 'Quincenal', 'Electronica'
  cab_periodo SMALLINT NOT NULL,         -- 1 to 12 or 1 to 24; 31, 32 the bonuses
  cab_fecha DATE NOT NULL,
  cab_electronica TINYINT UNSIGNED NOT NULL DEFAULT 0,  -- not 0 once its XML exists
  crea_usuario VARCHAR(20) NOT NULL DEFAULT '',
  crea_fecha DATETIME NULL,
  PRIMARY KEY (cab_id),
  KEY ix_nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo)
);

CREATE TABLE IF NOT EXISTS nom_liqempl_det (
  det_id INT UNSIGNED NOT NULL AUTO_INCREMENT,
  cab_id INT UNSIGNED NOT NULL,
  det_nitempl BIGINT UNSIGNED NOT NULL,
  det_nitbenef BIGINT UNSIGNED NOT NULL DEFAULT 0,
  det_fecingreso DATE NULL,
  det_tipocto VARCHAR(5) NOT NULL DEFAULT '',
  det_suc VARCHAR(5) NOT NULL DEFAULT '',
  det_cenc VARCHAR(5) NOT NULL DEFAULT '',
  det_basico DECIMAL(16,2) NOT NULL DEFAULT 0,
  det_conc INT UNSIGNED NOT NULL,
  det_tmov CHAR(1) NULL,                 -- 'S' earning, 'R' deduction, 'T' the payslip's total
  det_fecini DATE NULL,
  det_fecfin DATE NULL,
  det_dias SMALLINT NOT NULL DEFAULT 0,
  det_can DECIMAL(12,2) NOT NULL DEFAULT 0,
  det_valun DECIMAL(16,2) NOT NULL DEFAULT 0,
  det_valtot DECIMAL(16,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (det_id),
  KEY ix_nom_liqempl_det (cab_id, det_nitempl),
  KEY ix_nom_liqempl_det_empl (det_nitempl),
  CONSTRAINT fk_nom_liqempl_det FOREIGN KEY (cab_id) REFERENCES nom_liqempl_cab (cab_id)
    ON DELETE CASCADE
);

CREATE TABLE IF NOT EXISTS nom_liqempl_detaj (
  det_id INT UNSIGNED NOT NULL AUTO_INCREMENT,
  cab_id INT UNSIGNED NOT NULL,
  det_nitempl BIGINT UNSIGNED NOT NULL,
  det_nitbenef BIGINT UNSIGNED NOT NULL DEFAULT 0,
  det_fecingreso DATE NULL,
  det_tipocto VARCHAR(5) NOT NULL DEFAULT '',
  det_suc VARCHAR(5) NOT NULL DEFAULT '',
  det_cenc VARCHAR(5) NOT NULL DEFAULT '',
  det_basico DECIMAL(16,2) NOT NULL DEFAULT 0,
  det_conc INT UNSIGNED NOT NULL,
  det_tmov CHAR(1) NULL,
  det_fecini DATE NULL,
  det_fecfin DATE NULL,
  det_dias SMALLINT NOT NULL DEFAULT 0,
  det_can DECIMAL(12,2) NOT NULL DEFAULT 0,
  det_valun DECIMAL(16,2) NOT NULL DEFAULT 0,
  det_valtot DECIMAL(16,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (det_id),
  KEY ix_nom_liqempl_detaj (cab_id, det_nitempl),
  CONSTRAINT fk_nom_liqempl_detaj FOREIGN KEY (cab_id) REFERENCES nom_liqempl_cab (cab_id)
    ON DELETE CASCADE
);

-- One row per employee and rate of a settlement's provisions and
-- contributions; appf_tnom is the kind whose accounts post it.
CREATE TABLE IF NOT EXISTS nom_liqempl_appf (
  appf_id INT UNSIGNED NOT NULL AUTO_INCREMENT,
  cab_id INT UNSIGNED NOT NULL,
  appf_nitempl BIGINT UNSIGNED NOT NULL,
  appf_cenc VARCHAR(5) NOT NULL DEFAULT '',
  appf_codigo VARCHAR(40) NOT NULL,      -- the rate's code (ref_nom_aportes, ref_nom_prestaciones)
  appf_tnom VARCHAR(5) NOT NULL DEFAULT '',
  appf_base DECIMAL(16,2) NOT NULL DEFAULT 0,
  appf_tarifa DECIMAL(8,4) NOT NULL DEFAULT 0,
  appf_valor DECIMAL(16,2) NOT NULL DEFAULT 0,
  appf_verificacion VARCHAR(80) NOT NULL DEFAULT '',
  PRIMARY KEY (appf_id),
  KEY ix_nom_liqempl_appf (cab_id, appf_nitempl),
  CONSTRAINT fk_nom_liqempl_appf FOREIGN KEY (cab_id) REFERENCES nom_liqempl_cab (cab_id)
    ON DELETE CASCADE
);

INSERT IGNORE INTO ref_nom_tipos (tnom_tip, tnom_nom) VALUES
  ('DEV', 'Devengados'),
  ('DED', 'Deducciones'),
  ('NETO', 'Neto a pagar'),
  ('SALUD', 'Aportes a salud'),
  ('PENS', 'Aportes a pensión'),
  ('ARL', 'Riesgos laborales'),
  ('CCF', 'Caja de compensación familiar'),
  ('ICBF', 'Aportes ICBF'),
  ('SENA', 'Aportes SENA'),
  ('CES', 'Cesantías'),
  ('ICES', 'Intereses sobre cesantías'),
  ('PRIMA', 'Prima de servicios'),
  ('VAC', 'Vacaciones');
