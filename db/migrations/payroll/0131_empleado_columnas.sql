-- The employee keeps its payroll data under the names the master form and
-- every reader use: contract tip_contrato, start fec_ini, frequency
-- per_pago, branch cod_suc, cost centre cod_cen, salary type tip_sal ('C'
-- conventional, 'I' integral), salary val_sal and ARL class cat_arl. The
-- state is its letter: 'A' active, 'L' on leave, 'V' on holiday, 'R' retired.
-- An employee saved without an ARL class keeps class 0.
ALTER TABLE nom_mae_empleados
  DROP CONSTRAINT IF EXISTS ck_nom_mae_empleados_riesgo,
  DROP CONSTRAINT IF EXISTS ck_nom_mae_empleados_perpag;

ALTER TABLE nom_mae_empleados
  CHANGE COLUMN IF EXISTS emp_salario val_sal DECIMAL(16,2) NOT NULL DEFAULT 0,
  CHANGE COLUMN IF EXISTS emp_clase_riesgo cat_arl TINYINT UNSIGNED NOT NULL DEFAULT 1,
  CHANGE COLUMN IF EXISTS emp_suc cod_suc VARCHAR(5) NOT NULL DEFAULT '',
  CHANGE COLUMN IF EXISTS emp_cenc cod_cen VARCHAR(5) NOT NULL DEFAULT '',
  CHANGE COLUMN IF EXISTS emp_tipocto tip_contrato VARCHAR(5) NOT NULL DEFAULT '',
  CHANGE COLUMN IF EXISTS emp_fecingreso fec_ini DATE NULL,
  CHANGE COLUMN IF EXISTS emp_perpag per_pago CHAR(1) NOT NULL DEFAULT 'Q',
  ADD COLUMN IF NOT EXISTS tip_sal CHAR(1) NOT NULL DEFAULT 'C' AFTER cod_cen;

UPDATE nom_mae_empleados SET tip_sal = IF(emp_integral = 1, 'I', 'C');
ALTER TABLE nom_mae_empleados DROP COLUMN IF EXISTS emp_integral;

UPDATE nom_mae_empleados
   SET estado = CASE estado WHEN 'Activo' THEN 'A' WHEN 'Licencia' THEN 'L'
                            WHEN 'Vacaciones' THEN 'V' WHEN 'Retirado' THEN 'R' ELSE estado END;
ALTER TABLE nom_mae_empleados
  MODIFY COLUMN estado CHAR(1) NOT NULL DEFAULT 'A',
  ADD CONSTRAINT ck_nom_mae_empleados_riesgo CHECK (cat_arl BETWEEN 0 AND 5),
  ADD CONSTRAINT ck_nom_mae_empleados_perpag CHECK (per_pago IN ('Q', 'M')),
  ADD CONSTRAINT ck_nom_mae_empleados_tipsal CHECK (tip_sal IN ('C', 'I')),
  ADD CONSTRAINT ck_nom_mae_empleados_estado CHECK (estado IN ('A', 'L', 'V', 'R'));

-- The change trigger names the columns changed: made again over the new ones.
DROP TRIGGER IF EXISTS nom_mae_empleados_aud_au;
CALL sp_crear_triggers_aud_maestros();
