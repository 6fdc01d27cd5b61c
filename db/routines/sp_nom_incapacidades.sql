-- The incapacity of a novelty line: from its start date, the days given (a
-- whole number), of the concept's kind. Its pay is worked out per day by the
-- company's nom_fijos_incap rows of the start's year for that kind (each day
-- in the band of its number from the first: salary / 30 × the band's share,
-- never under the minimum wage's day when the band pays) and kept with the
-- line in nom_det_incap; each settlement pays the days of its own period
-- (docs/payroll_rules.md). A kind without bands covering every day refuses.
-- Never commits.
CREATE OR REPLACE PROCEDURE sp_nom_incapacidades(
    IN p_empresa INT UNSIGNED, IN p_dnov_id INT UNSIGNED, IN p_empl BIGINT UNSIGNED,
    IN p_conc INT UNSIGNED, IN p_tipo VARCHAR(5), IN p_fecini VARCHAR(10), IN p_dias DECIMAL(12,2),
    IN p_frecuencia CHAR(1))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ini DATE DEFAULT STR_TO_DATE(TRIM(p_fecini), '%Y/%m/%d');
  DECLARE v_dias INT;
  DECLARE v_salario, v_minimo, v_cubiertos, v_valor DECIMAL(18,4);
  DECLARE v_mensaje VARCHAR(300);
  IF NOT EXISTS (SELECT 1 FROM nom_det_nov d JOIN nom_cab_nov c ON c.nov_id = d.nov_id
                  WHERE d.dnov_id = p_dnov_id AND c.empresa = p_empresa AND d.dnov_empl = p_empl) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La novedad de la incapacidad no existe en la empresa';
  END IF;
  IF v_ini IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La incapacidad necesita su fecha de inicio (Fecha Nov.)';
  END IF;
  IF p_dias < 1 OR p_dias <> FLOOR(p_dias) OR p_dias > 540 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Los días de la incapacidad (Cuotas/Dias) deben ser un número entero de 1 a 540';
  END IF;
  SET v_dias = p_dias;
  SELECT e.val_sal, f.sal_minimo INTO v_salario, v_minimo
    FROM nom_mae_empleados e
    LEFT JOIN nom_fijos f ON f.empresa = e.empresa AND f.ano = YEAR(v_ini)
   WHERE e.empresa = p_empresa AND e.nit = p_empl;
  IF v_minimo IS NULL THEN
    SET v_mensaje = CONCAT('No hay datos oficiales de nómina del año ', YEAR(v_ini));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END IF;
  SELECT IFNULL(SUM(GREATEST(0, LEAST(inc_dia_hasta, v_dias) - GREATEST(inc_dia_desde, 1) + 1)), 0),
         IFNULL(SUM(GREATEST(0, LEAST(inc_dia_hasta, v_dias) - GREATEST(inc_dia_desde, 1) + 1)
                    * IF(inc_pct_pago > 0, GREATEST(v_salario * inc_pct_pago / 100, v_minimo), 0) / 30), 0)
    INTO v_cubiertos, v_valor
    FROM nom_fijos_incap
   WHERE empresa = p_empresa AND ano = YEAR(v_ini) AND inc_tipo = p_tipo;
  IF v_cubiertos <> v_dias THEN
    SET v_mensaje = CONCAT('Los parámetros de incapacidad ', p_tipo, ' de ', YEAR(v_ini),
                           ' no cubren los ', v_dias, ' días (Datos Oficiales)');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END IF;
  INSERT INTO nom_det_incap (dnov_id, empresa, inc_empleado, inc_concepto, inc_tipo, inc_fecini,
                             inc_fecfin, inc_dias, inc_valor, inc_frecuencia)
  VALUES (p_dnov_id, p_empresa, p_empl, p_conc, p_tipo, v_ini, v_ini + INTERVAL v_dias - 1 DAY, v_dias,
          ROUND(v_valor, 2), p_frecuencia)
  ON DUPLICATE KEY UPDATE inc_empleado = VALUES(inc_empleado), inc_concepto = VALUES(inc_concepto),
    inc_tipo = VALUES(inc_tipo), inc_fecini = VALUES(inc_fecini), inc_fecfin = VALUES(inc_fecfin),
    inc_dias = VALUES(inc_dias), inc_valor = VALUES(inc_valor), inc_frecuencia = VALUES(inc_frecuencia);
END;
