-- The provisions and contributions of a settlement (company, settlement id,
-- year) into nom_liqempl_appf, one row per employee and rate. The minimum
-- wage, the employer's rates, the exemption's limit and the benefits' rates
-- are the company's nom_fijos row of the settlement date's year, as the
-- settlement's own figures (docs/payroll_rules.md); the IBC's bounds, the
-- integral salary's base, the risk classes and the exempted rates the rows
-- of the reference tables in force on the settlement's date (vigencia_desde
-- <= date <= vigencia_hasta, or open). The caller deletes the earlier rows
-- and commits; this procedure never commits. Per employee:
--   contribution base: the earning lines whose concept counts in the base,
--     at least IBC-MINIMO minimum wages (by days worked) and at most
--     IBC-MAXIMO; of an integral salary, SALARIO-INTEGRAL-BASE-APORTES of it;
--   the employer's health, pension, family fund, ICBF and SENA rates, a
--     "-EXONERADO" rate instead where the company is marked exonerated in
--     nom_fijos and the employee earns below its ap_excl minimum wages (the monthly salary of the employee master, else the
--     period's earnings);
--   the occupational-risk rate of the employee's class (ARL-I to ARL-V);
--   the social benefits of prestaciones (not for an integral salary but
--     holidays), on the earnings with the transport aid when the benefit
--     includes it; the interest on severance as its rate of the severance;
--     the holidays on the ordinary salary alone (CST art. 192): the base's
--     earnings without the hours (a concept paid by hours or with
--     surcharges, a line paid with surcharges).
-- A year without its nom_fijos row, a rate of it left empty or a date with
-- no reference rate in force refuses, naming it.
CREATE OR REPLACE PROCEDURE sp_nom_liquida_proap(IN p_empresa INT UNSIGNED,
                                                 IN p_cab BIGINT UNSIGNED,
                                                 IN p_ano SMALLINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_fecha DATE;
  DECLARE v_smmlv, v_ibc_min, v_ibc_max, v_integral_pct DECIMAL(16,4);
  DECLARE v_exonerado TINYINT DEFAULT 0;
  DECLARE v_excl, v_sal1, v_pen1, v_ccf, v_icbf, v_sena, v_ces_pct, v_int_pct, v_pri_pct,
          v_vac_pct DECIMAL(16,4);
  DECLARE v_falta VARCHAR(200);
  DECLARE v_codigo VARCHAR(80);
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_nit BIGINT UNSIGNED;
  DECLARE v_cenc VARCHAR(5);
  DECLARE v_base, v_base_aux, v_base_ord, v_dias, v_devenga, v_ibc, v_tarifa, v_ces DECIMAL(16,4);
  DECLARE v_clase TINYINT;
  DECLARE v_integral TINYINT;
  DECLARE v_hasta DECIMAL(8,2);
  DECLARE v_mensaje VARCHAR(200);
  DECLARE c_empleados CURSOR FOR
    SELECT d.det_nitempl,
           SUBSTRING_INDEX(GROUP_CONCAT(d.det_cenc ORDER BY d.det_id), ',', 1),
           SUM(IF(d.det_tmov = 'S' AND IFNULL(c.nconc_ibc, 1) = 1 AND d.det_conc NOT IN (2, 40),
                  d.det_valtot, 0)),
           SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)),
           SUM(IF(d.det_tmov = 'S' AND IFNULL(c.nconc_ibc, 1) = 1 AND d.det_conc NOT IN (2, 40)
                  AND IFNULL(c.nconc_tipo_val, '') <> 'H' AND IFNULL(c.nconc_recargo, '') = ''
                  AND d.det_recargo = '', d.det_valtot, 0)),
           IFNULL(MAX(IF(d.det_tmov = 'S', d.det_dias, NULL)), 0),
           IFNULL(MAX(e.cat_arl), 1), IFNULL(MAX(e.tip_sal = 'I'), 0),
           IFNULL(MAX(e.val_sal), 0)
      FROM nom_liqempl_det d
      LEFT JOIN nom_mae_conc c ON c.empresa = p_empresa AND c.nconc_cod = d.det_conc
      LEFT JOIN nom_mae_empleados e ON e.empresa = p_empresa AND e.nit = d.det_nitempl
     WHERE d.cab_id = p_cab
     GROUP BY d.det_nitempl
     ORDER BY d.det_nitempl;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;

  SELECT cab_fecha INTO v_fecha FROM nom_liqempl_cab
   WHERE empresa = p_empresa AND cab_id = p_cab;
  IF v_fin = 1 OR v_fecha IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La liquidación de nómina seleccionada ya no existe';
  END IF;

  SELECT sal_minimo, exonerado, ap_excl, ss_sal1, ss_pen1, ap_ccf, ap_icbf, ap_sena, cp_ces, cp_int,
         cp_pri, cp_vac,
         CONCAT_WS(', ', IF(sal_minimo > 0, NULL, 'Salario Mínimo'), IF(ap_excl IS NULL, 'Exclusión', NULL),
                   IF(ss_sal1 IS NULL, 'Salud Empresa', NULL), IF(ss_pen1 IS NULL, 'Pensión Empresa', NULL),
                   IF(ap_ccf IS NULL, 'CCF', NULL), IF(ap_icbf IS NULL, 'ICBF', NULL),
                   IF(ap_sena IS NULL, 'SENA', NULL), IF(cp_ces IS NULL, 'Cesantías', NULL),
                   IF(cp_int IS NULL, 'Intereses', NULL), IF(cp_pri IS NULL, 'Prima', NULL),
                   IF(cp_vac IS NULL, 'Vacaciones', NULL))
    INTO v_smmlv, v_exonerado, v_excl, v_sal1, v_pen1, v_ccf, v_icbf, v_sena, v_ces_pct, v_int_pct,
         v_pri_pct, v_vac_pct, v_falta
    FROM nom_fijos WHERE empresa = p_empresa AND ano = YEAR(v_fecha);
  IF v_smmlv IS NULL THEN
    SET v_mensaje = CONCAT('No hay datos oficiales de nómina del año ', YEAR(v_fecha));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END IF;
  IF v_falta <> '' THEN
    SET v_mensaje = CONCAT('Faltan en los datos oficiales de nómina de ', YEAR(v_fecha), ': ', v_falta);
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END IF;
  SET v_ibc_min = fn_nom_parametro('IBC-MINIMO', v_fecha);
  SET v_ibc_max = fn_nom_parametro('IBC-MAXIMO', v_fecha);
  SET v_integral_pct = fn_nom_parametro('SALARIO-INTEGRAL-BASE-APORTES', v_fecha);
  FOR q IN (SELECT x.codigo FROM (SELECT 'CESANTIAS' AS codigo UNION ALL SELECT 'INTERESES-CESANTIAS'
                                  UNION ALL SELECT 'PRIMA-SERVICIOS' UNION ALL SELECT 'VACACIONES') x
             WHERE NOT EXISTS (SELECT 1 FROM ref_nom_prestaciones p
                                WHERE p.codigo = x.codigo AND p.tarifa_porcentaje IS NOT NULL
                                  AND p.vigencia_desde <= v_fecha
                                  AND (p.vigencia_hasta IS NULL OR p.vigencia_hasta >= v_fecha))
             LIMIT 1) DO
    SET v_mensaje = CONCAT('No hay tarifa vigente de ', q.codigo, ' el ', DATE_FORMAT(v_fecha, '%Y/%m/%d'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END FOR;

  OPEN c_empleados;
  empleados: LOOP
    SET v_fin = 0;
    FETCH c_empleados INTO v_nit, v_cenc, v_base, v_base_aux, v_base_ord, v_dias, v_clase, v_integral,
                           v_devenga;
    IF v_fin = 1 THEN LEAVE empleados; END IF;
    IF v_devenga = 0 THEN SET v_devenga = v_base; END IF;
    IF v_dias <= 0 OR v_dias > 30 THEN SET v_dias = 30; END IF;
    SET v_ibc = IF(v_integral = 1, v_base * v_integral_pct / 100, v_base);
    SET v_ibc = LEAST(GREATEST(v_ibc, v_ibc_min * v_smmlv * v_dias / 30), v_ibc_max * v_smmlv);

    -- The employer's contributions.
    FOR r IN (SELECT codigo FROM (SELECT 'SALUD-EMPLEADOR' AS codigo, 1 AS orden
                                  UNION ALL SELECT 'PENSION-EMPLEADOR', 2
                                  UNION ALL SELECT CONCAT('ARL-', ELT(v_clase, 'I', 'II', 'III', 'IV', 'V')), 3
                                  UNION ALL SELECT 'CCF-EMPLEADOR', 4
                                  UNION ALL SELECT 'ICBF-EMPLEADOR', 5
                                  UNION ALL SELECT 'SENA-EMPLEADOR', 6) x ORDER BY orden) DO
      SET v_codigo = r.codigo;
      SET v_hasta = (SELECT base_hasta_smmlv FROM ref_nom_aportes
                      WHERE codigo = CONCAT(r.codigo, '-EXONERADO') AND vigencia_desde <= v_fecha
                        AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_fecha));
      IF v_exonerado = 1 AND v_hasta IS NOT NULL AND v_devenga < v_excl * v_smmlv THEN
        SET v_codigo = CONCAT(r.codigo, '-EXONERADO');
      END IF;
      SET v_tarifa = CASE v_codigo WHEN 'SALUD-EMPLEADOR' THEN v_sal1 WHEN 'PENSION-EMPLEADOR' THEN v_pen1
                                   WHEN 'CCF-EMPLEADOR' THEN v_ccf WHEN 'ICBF-EMPLEADOR' THEN v_icbf
                                   WHEN 'SENA-EMPLEADOR' THEN v_sena END;
      IF v_tarifa IS NULL THEN
        SET v_tarifa = (SELECT tarifa_porcentaje FROM ref_nom_aportes
                         WHERE codigo = v_codigo AND vigencia_desde <= v_fecha
                           AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_fecha));
      END IF;
      IF v_tarifa IS NULL THEN
        SET v_mensaje = CONCAT('No hay tarifa vigente de ', v_codigo, ' el ',
                               DATE_FORMAT(v_fecha, '%Y/%m/%d'));
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
      END IF;
      INSERT INTO nom_liqempl_appf (cab_id, appf_nitempl, appf_cenc, appf_codigo, appf_tnom,
                                    appf_base, appf_tarifa, appf_valor, appf_verificacion)
      SELECT p_cab, v_nit, v_cenc, v_codigo,
             CASE SUBSTRING_INDEX(v_codigo, '-', 1) WHEN 'PENSION' THEN 'PENS' ELSE SUBSTRING_INDEX(v_codigo, '-', 1) END,
             ROUND(v_ibc, 2), v_tarifa, ROUND(v_ibc * v_tarifa / 100, 0), LEFT(a.estado_verificacion, 80)
        FROM ref_nom_aportes a WHERE a.codigo = v_codigo;
    END FOR;

    -- The social benefits.
    SET v_ces = 0;
    FOR p IN (SELECT codigo, CASE codigo WHEN 'CESANTIAS' THEN v_ces_pct WHEN 'INTERESES-CESANTIAS' THEN v_int_pct
                                 WHEN 'PRIMA-SERVICIOS' THEN v_pri_pct ELSE v_vac_pct END AS tarifa_porcentaje,
                     incluye_auxilio_transporte, estado_verificacion
                FROM ref_nom_prestaciones
               WHERE codigo IN ('CESANTIAS', 'INTERESES-CESANTIAS', 'PRIMA-SERVICIOS', 'VACACIONES')
                 AND vigencia_desde <= v_fecha AND (vigencia_hasta IS NULL OR vigencia_hasta >= v_fecha)
               ORDER BY FIELD(codigo, 'CESANTIAS', 'INTERESES-CESANTIAS', 'PRIMA-SERVICIOS', 'VACACIONES')) DO
      IF v_integral = 0 OR p.codigo = 'VACACIONES' THEN
        SET v_tarifa = IF(p.codigo = 'INTERESES-CESANTIAS', v_ces,
                          IF(p.incluye_auxilio_transporte LIKE 'si%', v_base_aux,
                             IF(p.codigo = 'VACACIONES', v_base_ord, v_base)));
        IF v_integral = 1 THEN SET v_tarifa = v_tarifa * v_integral_pct / 100; END IF;
        INSERT INTO nom_liqempl_appf (cab_id, appf_nitempl, appf_cenc, appf_codigo, appf_tnom,
                                      appf_base, appf_tarifa, appf_valor, appf_verificacion)
        VALUES (p_cab, v_nit, v_cenc, p.codigo,
                CASE p.codigo WHEN 'CESANTIAS' THEN 'CES' WHEN 'INTERESES-CESANTIAS' THEN 'ICES'
                              WHEN 'PRIMA-SERVICIOS' THEN 'PRIMA' ELSE 'VAC' END,
                ROUND(v_tarifa, 2), p.tarifa_porcentaje, ROUND(v_tarifa * p.tarifa_porcentaje / 100, 0),
                LEFT(p.estado_verificacion, 80));
        IF p.codigo = 'CESANTIAS' THEN SET v_ces = ROUND(v_tarifa * p.tarifa_porcentaje / 100, 0); END IF;
      END IF;
    END FOR;
  END LOOP;
  CLOSE c_empleados;
END;
