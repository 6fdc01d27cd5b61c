-- The vacation of a novelty line: from its start date (or the first working
-- day after it), the working days given in its days (a whole number),
-- Monday to Saturday with the public holidays out (fn_nom_habiles); kept with
-- the line in nom_det_vac with the last day of the leave, its calendar days
-- and the day of return. Never commits.
CREATE OR REPLACE PROCEDURE sp_nom_vacaciones(IN p_dnov_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_empresa INT UNSIGNED;
  DECLARE v_empl BIGINT UNSIGNED;
  DECLARE v_ini, v_dia, v_regreso DATE;
  DECLARE v_cuotas DECIMAL(12,2);
  DECLARE v_faltan INT;
  SELECT c.empresa, d.dnov_empl, d.dnov_fecini, d.dnov_cuotas INTO v_empresa, v_empl, v_ini, v_cuotas
    FROM nom_det_nov d JOIN nom_cab_nov c ON c.nov_id = d.nov_id
   WHERE d.dnov_id = p_dnov_id;
  IF v_empresa IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La novedad de las vacaciones no existe';
  END IF;
  IF v_ini IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Las vacaciones necesitan su fecha de inicio (Fecha Nov.)';
  END IF;
  IF v_cuotas < 1 OR v_cuotas <> FLOOR(v_cuotas) OR v_cuotas > 360 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Los días hábiles de vacaciones (Cuotas/Dias) deben ser un número entero de 1 a 360';
  END IF;
  WHILE fn_nom_habiles(v_ini, v_ini) = 0 DO
    SET v_ini = v_ini + INTERVAL 1 DAY;
  END WHILE;
  SET v_dia = v_ini, v_faltan = v_cuotas - 1;
  WHILE v_faltan > 0 DO
    SET v_dia = v_dia + INTERVAL 1 DAY;
    IF fn_nom_habiles(v_dia, v_dia) = 1 THEN
      SET v_faltan = v_faltan - 1;
    END IF;
  END WHILE;
  -- The leave runs to the day before the return, the next working day.
  SET v_regreso = v_dia + INTERVAL 1 DAY;
  WHILE fn_nom_habiles(v_regreso, v_regreso) = 0 DO
    SET v_regreso = v_regreso + INTERVAL 1 DAY;
  END WHILE;
  INSERT INTO nom_det_vac (dnov_id, empresa, vac_empleado, vac_fecini, vac_fecfin, vac_dias_habiles,
                           vac_dias_calendario, vac_fecregreso)
  VALUES (p_dnov_id, v_empresa, v_empl, v_ini, v_regreso - INTERVAL 1 DAY, v_cuotas,
          DATEDIFF(v_regreso, v_ini), v_regreso)
  ON DUPLICATE KEY UPDATE vac_empleado = VALUES(vac_empleado), vac_fecini = VALUES(vac_fecini),
    vac_fecfin = VALUES(vac_fecfin), vac_dias_habiles = VALUES(vac_dias_habiles),
    vac_dias_calendario = VALUES(vac_dias_calendario), vac_fecregreso = VALUES(vac_fecregreso);
END;
