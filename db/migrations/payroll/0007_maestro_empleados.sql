-- The employee master (FRMEMPL): what the form keeps of an employee beyond
-- the columns the settlement already reads (salary emp_salario, integral
-- salary emp_integral, risk class emp_clase_riesgo, branch emp_suc, cost
-- centre emp_cenc, contract emp_tipocto, start emp_fecingreso, frequency
-- emp_perpag, state estado), the banks its list offers and the ARL classes.

-- Gender, birth, photograph (an image-bank id), contract end, social
-- security funds (third parties linked 17, 18, 19), bank account, labour
-- state ('V' in force, 'P' pensioned) and the special N/30 settlement mark.
ALTER TABLE nom_mae_empleados
  ADD COLUMN IF NOT EXISTS foto INT UNSIGNED NOT NULL DEFAULT 0 AFTER estado,
  ADD COLUMN IF NOT EXISTS sexo CHAR(1) NOT NULL DEFAULT 'M' AFTER foto,
  ADD COLUMN IF NOT EXISTS nac_fec DATE NULL AFTER sexo,
  ADD COLUMN IF NOT EXISTS nac_pais VARCHAR(3) NOT NULL DEFAULT '' AFTER nac_fec,
  ADD COLUMN IF NOT EXISTS nac_dep VARCHAR(2) NOT NULL DEFAULT '' AFTER nac_pais,
  ADD COLUMN IF NOT EXISTS nac_mun VARCHAR(3) NOT NULL DEFAULT '' AFTER nac_dep,
  ADD COLUMN IF NOT EXISTS fec_fin DATE NULL AFTER emp_fecingreso,
  ADD COLUMN IF NOT EXISTS nit_eps BIGINT UNSIGNED NOT NULL DEFAULT 0 AFTER fec_fin,
  ADD COLUMN IF NOT EXISTS nit_pen BIGINT UNSIGNED NOT NULL DEFAULT 0 AFTER nit_eps,
  ADD COLUMN IF NOT EXISTS nit_ces BIGINT UNSIGNED NOT NULL DEFAULT 0 AFTER nit_pen,
  ADD COLUMN IF NOT EXISTS bco_bco BIGINT UNSIGNED NOT NULL DEFAULT 0 AFTER nit_ces,
  ADD COLUMN IF NOT EXISTS bco_tip CHAR(1) NOT NULL DEFAULT 'A' AFTER bco_bco,
  ADD COLUMN IF NOT EXISTS bco_num VARCHAR(50) NOT NULL DEFAULT '' AFTER bco_tip,
  ADD COLUMN IF NOT EXISTS estado_lab CHAR(1) NOT NULL DEFAULT 'V' AFTER bco_num,
  ADD COLUMN IF NOT EXISTS liq_especial TINYINT UNSIGNED NOT NULL DEFAULT 0 AFTER estado_lab,
  ADD CONSTRAINT IF NOT EXISTS ck_nom_mae_empleados_sexo CHECK (sexo IN ('F', 'M')),
  ADD CONSTRAINT IF NOT EXISTS ck_nom_mae_empleados_fondos
    CHECK (nit_eps <= 99999999999999 AND nit_pen <= 99999999999999 AND nit_ces <= 99999999999999),
  ADD CONSTRAINT IF NOT EXISTS ck_nom_mae_empleados_banco CHECK (bco_bco <= 99999999999 AND bco_tip IN ('A', 'C')),
  ADD CONSTRAINT IF NOT EXISTS ck_nom_mae_empleados_estlab CHECK (estado_lab IN ('V', 'P')),
  ADD CONSTRAINT IF NOT EXISTS ck_nom_mae_empleados_especial CHECK (liq_especial IN (0, 1));

-- The contract is kept as the form's letter (I indefinite, F fixed term, P
-- services, O work or labour, A and R SENA apprenticeships, U university
-- practice, Y indefinite without transport aid); the words stored before
-- become their letters.
UPDATE nom_mae_empleados SET emp_tipocto = 'I' WHERE emp_tipocto = 'INDEF';
UPDATE nom_mae_empleados SET emp_tipocto = 'F' WHERE emp_tipocto = 'FIJO';

-- The link kinds of the social security funds the contract tab offers.
INSERT IGNORE INTO ref_tervinculos (vinc_id, vinc_nombre)
VALUES (17, 'EPS'), (18, 'Fondo de Pensiones'), (19, 'Fondo de Cesantías');

-- Banks an employee is paid into: the code the bank's transfers use (up to
-- eleven digits) and its name. The same for every company.
CREATE TABLE IF NOT EXISTS ref_bancos (
  codigo BIGINT UNSIGNED NOT NULL,
  nombre VARCHAR(100) NOT NULL,
  PRIMARY KEY (codigo),
  KEY ix_ref_bancos_nombre (nombre),
  CONSTRAINT ck_ref_bancos_codigo CHECK (codigo <= 99999999999)
);

-- The ARL risk classes with the rate in force, read from the official rates
-- (ref_nom_aportes) so that a new rate is one migration of that table.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW ref_nom_arl AS
SELECT CASE SUBSTRING(codigo, 5) WHEN 'I' THEN 1 WHEN 'II' THEN 2 WHEN 'III' THEN 3
                                 WHEN 'IV' THEN 4 WHEN 'V' THEN 5 END AS arl_nivel,
       tarifa_porcentaje AS arl_porcentaje, concepto AS arl_descripcion
  FROM ref_nom_aportes
 WHERE subsistema = 'riesgos_laborales' AND codigo IN ('ARL-I', 'ARL-II', 'ARL-III', 'ARL-IV', 'ARL-V')
   AND vigencia_hasta IS NULL;

-- The change trigger names the columns changed: made again over the new ones.
DROP TRIGGER IF EXISTS nom_mae_empleados_aud_au;
CALL sp_crear_triggers_aud_maestros();
