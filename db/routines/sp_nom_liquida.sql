-- The settlement of one period (docs/payroll_rules.md): one header in
-- nom_liqempl_cab for the company, year, frequency and period, dated the
-- payment date, and per employee of that frequency in service in the period
-- its lines in nom_liqempl_det: basic pay by days (a month 30, a fortnight
-- 15, less the days of incapacity and vacation), transport aid, the period's
-- novelties, the incapacity days inside the period, the batch's vacations,
-- health, pension and the solidarity fund, and the "T" line with the days
-- and the net. Values from the company's nom_fijos row of the year; the
-- minimum IBC and its top, the integral salary's base and the solidarity
-- bands from the ref_nom_* rows in force on the period's end; hour
-- surcharges from those in force on each novelty's date. Refuses, naming
-- what is missing, before writing anything it can foresee; the caller's
-- transaction (the settlement run) takes the period's lock row and commits.
-- Never commits.
CREATE OR REPLACE PROCEDURE sp_nom_liquida(IN p_empresa INT UNSIGNED, IN p_ano SMALLINT UNSIGNED,
                                           IN p_frecuencia VARCHAR(10), IN p_periodo SMALLINT,
                                           IN p_fecha VARCHAR(10))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_frec VARCHAR(10) DEFAULT TRIM(p_frecuencia);
  DECLARE v_letra CHAR(1);
  DECLARE v_ini, v_fin, v_pago DATE;
  DECLARE v_smmlv, v_aux, v_aux_lim, v_integral_min, v_sal2, v_pen2, v_hor_mes DECIMAL(16,4);
  DECLARE v_hor_ini, v_hor_fin TIME;
  DECLARE v_ibc_min, v_ibc_max, v_integral_pct DECIMAL(16,4);
  DECLARE v_cab BIGINT UNSIGNED;
  DECLARE v_dia_fin INT;
  DECLARE v_falta VARCHAR(200);
  DECLARE v_mensaje VARCHAR(300);

  SET v_pago = STR_TO_DATE(p_fecha, '%Y/%m/%d');
  IF v_pago IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La fecha de pago no es válida';
  END IF;
  IF v_frec = 'Mensual' AND p_periodo BETWEEN 1 AND 12 THEN
    SET v_letra = 'M', v_ini = MAKEDATE(p_ano, 1) + INTERVAL (p_periodo - 1) MONTH,
        v_fin = LAST_DAY(v_ini);
  ELSEIF v_frec = 'Quincenal' AND p_periodo BETWEEN 1 AND 24 THEN
    SET v_letra = 'Q',
        v_ini = MAKEDATE(p_ano, 1) + INTERVAL ((p_periodo + 1) DIV 2 - 1) MONTH
                + INTERVAL IF(p_periodo % 2 = 1, 0, 15) DAY,
        v_fin = IF(p_periodo % 2 = 1, v_ini + INTERVAL 14 DAY, LAST_DAY(v_ini));
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La frecuencia o el período a liquidar no es válido';
  END IF;

  -- A period lies within one month: its days from a start date are those up
  -- to its end's day in a 30-day month (fn_nom_dias, worked out once).
  SET v_dia_fin = fn_nom_dias(MAKEDATE(YEAR(v_fin), 1) + INTERVAL MONTH(v_fin) - 1 MONTH, v_fin);

  SELECT sal_minimo, aux_trans, aux_trans_lim, sal_minimo * sal_minimo_int * (1 + sal_minimo_int_fp / 100),
         ss_sal2, ss_pen2, hor_mes,
         -- the company's working day, typed "6", "6.00" or "06:00"
         CAST(IF(LOCATE(':', REPLACE(TRIM(hor_ini_d), '.', ':')) > 0, REPLACE(TRIM(hor_ini_d), '.', ':'),
                 CONCAT(TRIM(hor_ini_d), ':00')) AS TIME),
         CAST(IF(LOCATE(':', REPLACE(TRIM(hor_fin_d), '.', ':')) > 0, REPLACE(TRIM(hor_fin_d), '.', ':'),
                 CONCAT(TRIM(hor_fin_d), ':00')) AS TIME),
         CONCAT_WS(', ', IF(sal_minimo > 0, NULL, 'Salario Mínimo'),
                   IF(aux_trans_lim IS NULL, 'Tope Auxilio de Transporte', NULL),
                   IF(ss_sal2 IS NULL, 'Salud Empleado', NULL), IF(ss_pen2 IS NULL, 'Pensión Empleado', NULL),
                   IF(hor_mes IS NULL, 'Horas Mes', NULL))
    INTO v_smmlv, v_aux, v_aux_lim, v_integral_min, v_sal2, v_pen2, v_hor_mes, v_hor_ini, v_hor_fin,
         v_falta
    FROM nom_fijos WHERE empresa = p_empresa AND ano = p_ano;
  -- No figure of another year stands in for a year without its own.
  IF v_smmlv IS NULL THEN
    SET v_mensaje = CONCAT('No hay datos oficiales de nómina del año ', p_ano,
                           '. Regístrelos en "Datos Oficiales Nómina" antes de liquidar.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END IF;
  IF v_falta <> '' THEN
    SET v_mensaje = CONCAT('Faltan en los datos oficiales de nómina de ', p_ano, ': ', v_falta);
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END IF;

  SET v_ibc_min = fn_nom_parametro('IBC-MINIMO', v_fin);
  SET v_ibc_max = fn_nom_parametro('IBC-MAXIMO', v_fin);
  SET v_integral_pct = fn_nom_parametro('SALARIO-INTEGRAL-BASE-APORTES', v_fin);
  FOR c IN (SELECT x.cod FROM (SELECT 1 AS cod UNION ALL SELECT 2 UNION ALL SELECT 50
                               UNION ALL SELECT 51 UNION ALL SELECT 52 UNION ALL SELECT 99) x
             WHERE NOT EXISTS (SELECT 1 FROM nom_mae_conc m WHERE m.empresa = p_empresa AND m.nconc_cod = x.cod)
             LIMIT 1) DO
    SET v_mensaje = CONCAT('Falta el concepto de nómina ', c.cod);
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END FOR;
  -- An hour novelty whose surcharge has no row in force on its date.
  FOR n IN (SELECT d.dnov_fecini, TRIM(j.parametro) AS parametro
              FROM nom_cab_nov v
              JOIN nom_det_nov d ON d.nov_id = v.nov_id
              JOIN nom_mae_conc m ON m.empresa = v.empresa AND m.nconc_cod = d.dnov_conc
              JOIN JSON_TABLE(CONCAT('["', REPLACE(m.nconc_recargo, ',', '","'), '"]'), '$[*]'
                              COLUMNS (parametro VARCHAR(80) PATH '$')) j
             WHERE v.empresa = p_empresa AND v.nov_ano = p_ano AND v.nov_frecuencia = v_letra
               AND v.nov_periodo = p_periodo AND m.nconc_tipo_val = 'H' AND m.nconc_recargo <> ''
               AND NOT EXISTS (SELECT 1 FROM ref_nom_jornada r WHERE r.parametro = TRIM(j.parametro)
                                  AND r.vigencia_desde <= IFNULL(d.dnov_fecini, v_fin)
                                  AND (r.vigencia_hasta IS NULL OR r.vigencia_hasta >= IFNULL(d.dnov_fecini, v_fin)))
             LIMIT 1) DO
    SET v_mensaje = CONCAT('No hay tarifa vigente de ', n.parametro, ' el ',
                           DATE_FORMAT(IFNULL(n.dnov_fecini, v_fin), '%Y/%m/%d'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END FOR;
  FOR e IN (SELECT t.TER_NOMBRE AS nombre FROM nom_mae_empleados e
              JOIN mae_terceros t ON t.TER_NIT = e.nit
             WHERE e.empresa = p_empresa AND e.per_pago = v_letra AND e.estado <> 'R'
               AND e.tip_sal = 'I' AND e.val_sal < v_integral_min
             ORDER BY e.nit LIMIT 1) DO
    SET v_mensaje = CONCAT('El salario integral de ', e.nombre, ' es menor que el mínimo integral de ', p_ano);
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END FOR;

  INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, cab_fecha, crea_usuario, crea_fecha)
  VALUES (p_empresa, p_ano, v_frec, p_periodo, v_pago, LEFT(SUBSTRING_INDEX(USER(), '@', 1), 20), NOW());
  SET v_cab = LAST_INSERT_ID();

  -- Each kind of line for every employee at once (a statement per kind, not
  -- per employee): basic pay and transport aid by days.
  INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_nitbenef, det_fecingreso, det_tipocto, det_suc,
                               det_cenc, det_basico, det_conc, det_tmov, det_fecini, det_fecfin, det_dias,
                               det_can, det_valun, det_valtot)
  SELECT v_cab, e.nit, 0, e.fec_ini, e.tip_contrato, e.cod_suc, e.cod_cen, e.val_sal, k.cod, 'S',
         e.desde, v_fin, e.pagados, e.pagados, ROUND(IF(k.cod = 1, e.val_sal, v_aux) / 30, 2),
         ROUND(IF(k.cod = 1, e.val_sal, v_aux) * e.pagados / 30, 2)
    FROM (SELECT e.*, GREATEST(e.dias - fn_nom_ausencias(p_empresa, e.nit, e.desde, v_fin), 0) AS pagados
            FROM (SELECT e.nit, e.val_sal, e.tip_sal, e.cod_suc, e.cod_cen, e.tip_contrato, e.fec_ini,
                 GREATEST(v_ini, IFNULL(e.fec_ini, v_ini)) AS desde,
                 v_dia_fin - LEAST(DAY(GREATEST(v_ini, IFNULL(e.fec_ini, v_ini))), 30) + 1 AS dias
            FROM nom_mae_empleados e
           WHERE e.empresa = p_empresa AND e.per_pago = v_letra AND e.estado <> 'R'
             AND (e.fec_ini IS NULL OR e.fec_ini <= v_fin)) e) e
    JOIN (SELECT 1 AS cod UNION ALL SELECT 2) k
   WHERE k.cod = 1 OR (e.tip_sal <> 'I' AND e.val_sal <= v_aux_lim * v_smmlv AND v_aux > 0)
   ORDER BY e.nit, k.cod;

  -- The incapacity days inside the period, of any batch, by the calendar
  -- (the basic pay loses them in months of 30 days): each day paid by the
  -- band of its number from the incapacity's first day (the company's
  -- nom_fijos_incap rows of the year it began), salary / 30 by the band's
  -- share, never under the minimum wage's day where the band pays.
  INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_nitbenef, det_fecingreso, det_tipocto, det_suc,
                               det_cenc, det_basico, det_conc, det_tmov, det_fecini, det_fecfin, det_dias,
                               det_can, det_valun, det_valtot)
  SELECT v_cab, e.nit, 0, e.fec_ini, e.tip_contrato, e.cod_suc, e.cod_cen, e.val_sal,
         i.inc_concepto, 'S', i.desde, i.hasta, i.dias, i.dias, ROUND(i.valor / i.dias, 2), ROUND(i.valor, 2)
    FROM (SELECT e.nit, e.val_sal, e.cod_suc, e.cod_cen, e.tip_contrato, e.fec_ini
            FROM nom_mae_empleados e
           WHERE e.empresa = p_empresa AND e.per_pago = v_letra AND e.estado <> 'R'
             AND (e.fec_ini IS NULL OR e.fec_ini <= v_fin)) e
    JOIN (SELECT x.*, (SELECT IFNULL(SUM(GREATEST(0, LEAST(f.inc_dia_hasta, x.primero + x.dias - 1)
                                                   - GREATEST(f.inc_dia_desde, x.primero) + 1)
                                      * IF(f.inc_pct_pago > 0, GREATEST(x.salario * f.inc_pct_pago / 100,
                                                                        IFNULL(x.minimo, 0)), 0) / 30), 0)
                         FROM nom_fijos_incap f
                        WHERE f.empresa = p_empresa AND f.ano = YEAR(x.inc_fecini) AND f.inc_tipo = x.inc_tipo) AS valor
            FROM (SELECT i.dnov_id, i.inc_empleado, i.inc_concepto, i.inc_tipo, i.inc_fecini,
                         GREATEST(i.inc_fecini, v_ini) AS desde, LEAST(i.inc_fecfin, v_fin) AS hasta,
                         -- calendar days: a 31st of incapacity is paid, February's end as it falls
                         DATEDIFF(LEAST(i.inc_fecfin, v_fin), GREATEST(i.inc_fecini, v_ini)) + 1 AS dias,
                         DATEDIFF(GREATEST(i.inc_fecini, v_ini), i.inc_fecini) + 1 AS primero,
                         m.val_sal AS salario,
                         (SELECT f.sal_minimo FROM nom_fijos f WHERE f.empresa = p_empresa
                             AND f.ano = YEAR(i.inc_fecini)) AS minimo
                    FROM nom_det_incap i
                    JOIN nom_mae_empleados m ON m.empresa = i.empresa AND m.nit = i.inc_empleado
                   WHERE i.empresa = p_empresa AND i.inc_fecini <= v_fin AND i.inc_fecfin >= v_ini) x
           WHERE x.dias > 0) i ON i.inc_empleado = e.nit
   ORDER BY e.nit, i.dnov_id;

  -- The vacations of the period's batch, paid whole in it: salary / 30 by
  -- the working days taken.
  INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_nitbenef, det_fecingreso, det_tipocto, det_suc,
                               det_cenc, det_basico, det_conc, det_tmov, det_fecini, det_fecfin, det_dias,
                               det_can, det_valun, det_valtot)
  SELECT v_cab, e.nit, 0, e.fec_ini, e.tip_contrato, e.cod_suc, e.cod_cen, e.val_sal,
         d.dnov_conc, 'S', a.vac_fecini, a.vac_fecfin, a.vac_dias_habiles, a.vac_dias_habiles,
         ROUND(e.val_sal / 30, 2), ROUND(e.val_sal * a.vac_dias_habiles / 30, 2)
    FROM nom_cab_nov v
    JOIN nom_det_nov d ON d.nov_id = v.nov_id
    JOIN nom_det_vac a ON a.dnov_id = d.dnov_id
    JOIN nom_mae_empleados e ON e.empresa = v.empresa AND e.nit = d.dnov_empl
   WHERE v.empresa = p_empresa AND v.nov_ano = p_ano AND v.nov_frecuencia = v_letra
     AND v.nov_periodo = p_periodo AND e.per_pago = v_letra AND e.estado <> 'R'
     AND (e.fec_ini IS NULL OR e.fec_ini <= v_fin)
   ORDER BY e.nit, d.dnov_id;

  -- The period's novelties: values as given, hours (the novelty's quantity,
  -- "Cuotas/Dias") at the salary / hor_mes (four decimals) by the surcharges
  -- in force on the novelty's date. Hours with the clock time they began at
  -- are split at the night's bounds and at midnight: each part is day or
  -- night (the company's working day, never past the legal night in force on
  -- that day) and working or rest day (Sunday or public holiday); an
  -- overtime concept's part is paid as day or night overtime, any other's
  -- with the night surcharge at night, and a rest day's adds its surcharge.
  -- A line per rate and kind of part, naming the surcharges it was paid with
  -- (the electronic payroll reports each part as its own kind of hours).
  INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_nitbenef, det_fecingreso, det_tipocto, det_suc,
                               det_cenc, det_basico, det_conc, det_tmov, det_fecini, det_fecfin, det_dias,
                               det_can, det_valun, det_valtot, det_recargo, det_pctrec)
  SELECT v_cab, e.nit, n.dnov_benef, e.fec_ini, e.tip_contrato, e.cod_suc, e.cod_cen, e.val_sal,
         n.dnov_conc, IF(n.nconc_nat = '-', 'R', 'S'), n.dnov_fecini, n.dnov_fecfin, 0,
         IF(n.nconc_tipo_val = 'H', n.cuotas, 1),
         IF(n.nconc_tipo_val = 'H', ROUND(n.hora * n.tasa / 100, 2), n.dnov_valor),
         IF(n.nconc_tipo_val = 'H', ROUND(n.cuotas * n.hora * n.tasa / 100, 2), n.dnov_valor),
         n.recargo, n.pctrec
    FROM (SELECT e.nit, e.val_sal, e.tip_sal, e.cod_suc, e.cod_cen, e.tip_contrato, e.fec_ini,
                 GREATEST(v_ini, IFNULL(e.fec_ini, v_ini)) AS desde,
                 v_dia_fin - LEAST(DAY(GREATEST(v_ini, IFNULL(e.fec_ini, v_ini))), 30) + 1 AS dias
            FROM nom_mae_empleados e
           WHERE e.empresa = p_empresa AND e.per_pago = v_letra AND e.estado <> 'R'
             AND (e.fec_ini IS NULL OR e.fec_ini <= v_fin)) e
    JOIN (SELECT d.dnov_id, d.dnov_empl, d.dnov_conc, d.dnov_fecini, d.dnov_fecfin, d.dnov_cuotas AS cuotas,
                 d.dnov_valor, d.dnov_benef, m.nconc_nat, m.nconc_tipo_val, CAST(NULL AS DATETIME) AS tramo,
                 ROUND(x.val_sal / v_hor_mes, 4) AS hora,
                 m.nconc_horas_base + IFNULL((SELECT SUM(CAST(r.valor AS DECIMAL(8,4)))
                    FROM JSON_TABLE(CONCAT('["', REPLACE(m.nconc_recargo, ',', '","'), '"]'), '$[*]'
                                    COLUMNS (parametro VARCHAR(80) PATH '$')) j
                    JOIN ref_nom_jornada r ON r.parametro = TRIM(j.parametro)
                     AND r.vigencia_desde <= IFNULL(d.dnov_fecini, v_fin)
                     AND (r.vigencia_hasta IS NULL OR r.vigencia_hasta >= IFNULL(d.dnov_fecini, v_fin))), 0) AS tasa,
                 '' AS recargo, CAST(NULL AS DECIMAL(8,2)) AS pctrec
            FROM nom_cab_nov v
            JOIN nom_det_nov d ON d.nov_id = v.nov_id
            JOIN nom_mae_conc m ON m.empresa = v.empresa AND m.nconc_cod = d.dnov_conc
            JOIN nom_mae_empleados x ON x.empresa = v.empresa AND x.nit = d.dnov_empl
           WHERE v.empresa = p_empresa AND v.nov_ano = p_ano AND v.nov_frecuencia = v_letra
             AND v.nov_periodo = p_periodo
             AND (m.nconc_tipo_val <> 'H' OR d.dnov_hora IS NULL OR d.dnov_fecini IS NULL)
             -- incapacities and vacations have lines of their own above
             AND NOT EXISTS (SELECT 1 FROM nom_det_incap i WHERE i.dnov_id = d.dnov_id)
             AND NOT EXISTS (SELECT 1 FROM nom_det_vac a WHERE a.dnov_id = d.dnov_id)
          UNION ALL
          SELECT t.dnov_id, t.dnov_empl, t.dnov_conc, t.dnov_fecini, t.dnov_fecfin, ROUND(SUM(t.horas), 2),
                 t.dnov_valor, t.dnov_benef, t.nconc_nat, t.nconc_tipo_val, MIN(t.comienzo), t.hora,
                 t.nconc_horas_base + t.pctrec, t.recargo, t.pctrec
            FROM (SELECT r.*,
                         ROUND(IF(r.rec_hora IS NULL, 0, CAST(fn_nom_jornada(r.rec_hora, r.dia) AS DECIMAL(8,4)))
                               + IF(r.descanso, CAST(fn_nom_jornada('RECARGO-DESCANSO-OBLIGATORIO', r.dia)
                                                     AS DECIMAL(8,4)), 0), 2) AS pctrec,
                         CONCAT_WS(',', r.rec_hora, IF(r.descanso, 'RECARGO-DESCANSO-OBLIGATORIO', NULL))
                           AS recargo
            FROM (SELECT q.*, GREATEST(q.inicio, q.desde) AS comienzo,
                         GREATEST(0, TIMESTAMPDIFF(SECOND, GREATEST(q.inicio, q.desde), LEAST(q.fin, q.hasta)))
                           / 3600 AS horas,
                         -- overtime by day or night, or the night surcharge at night
                         IF(q.extra, IF(q.noche, 'RECARGO-EXTRA-NOCTURNA', 'RECARGO-EXTRA-DIURNA'),
                            IF(q.noche, 'RECARGO-NOCTURNO', NULL)) AS rec_hora,
                         DAYOFWEEK(q.dia) = 1 OR fn_nom_festivo(q.dia) = 1 AS descanso
            -- each day's three parts: night to its end, the day, night from its start
            FROM (SELECT p.*, w.tramo <> 2 AS noche,
                         CASE w.tramo WHEN 1 THEN TIMESTAMP(p.dia) WHEN 2 THEN TIMESTAMP(p.dia, p.noche_fin)
                           ELSE TIMESTAMP(p.dia, p.noche_ini) END AS desde,
                         CASE w.tramo WHEN 1 THEN TIMESTAMP(p.dia, p.noche_fin)
                           WHEN 2 THEN TIMESTAMP(p.dia, p.noche_ini)
                           ELSE TIMESTAMP(p.dia + INTERVAL 1 DAY) END AS hasta
                    FROM (SELECT h.*, h.primero + INTERVAL (k.i - 1) DAY AS dia,
                                 -- the night: from the earlier of the company's end of the
                                 -- working day and the legal start, to the later of their ends
                                 LEAST(IFNULL(v_hor_fin, TIME '24:00:00'),
                                       CAST(fn_nom_jornada('NOCTURNO-INICIO', h.primero + INTERVAL (k.i - 1) DAY) AS TIME)) AS noche_ini,
                                 GREATEST(IFNULL(v_hor_ini, TIME '00:00:00'),
                                          CAST(fn_nom_jornada('NOCTURNO-FIN', h.primero + INTERVAL (k.i - 1) DAY) AS TIME)) AS noche_fin
                            FROM (SELECT d.dnov_id, d.dnov_empl, d.dnov_conc, d.dnov_fecini, d.dnov_fecfin,
                                         d.dnov_valor, d.dnov_benef, m.nconc_nat, m.nconc_tipo_val,
                                         m.nconc_horas_base, ROUND(x.val_sal / v_hor_mes, 4) AS hora,
                                         FIND_IN_SET('RECARGO-EXTRA-DIURNA', REPLACE(m.nconc_recargo, ' ', '')) > 0
                                         OR FIND_IN_SET('RECARGO-EXTRA-NOCTURNA', REPLACE(m.nconc_recargo, ' ', '')) > 0
                                           AS extra,
                                         d.dnov_fecini AS primero, TIMESTAMP(d.dnov_fecini, d.dnov_hora) AS inicio,
                                         TIMESTAMP(d.dnov_fecini, d.dnov_hora) + INTERVAL ROUND(d.dnov_cuotas * 3600) SECOND
                                           AS fin,
                                         CEIL(d.dnov_cuotas / 24) + 1 AS dias
                                    FROM nom_cab_nov v
                                    JOIN nom_det_nov d ON d.nov_id = v.nov_id
                                    JOIN nom_mae_conc m ON m.empresa = v.empresa AND m.nconc_cod = d.dnov_conc
                                    JOIN nom_mae_empleados x ON x.empresa = v.empresa AND x.nit = d.dnov_empl
                                   WHERE v.empresa = p_empresa AND v.nov_ano = p_ano AND v.nov_frecuencia = v_letra
                                     AND v.nov_periodo = p_periodo AND m.nconc_tipo_val = 'H'
                                     AND d.dnov_hora IS NOT NULL AND d.dnov_fecini IS NOT NULL
                                     AND d.dnov_cuotas > 0) h
                            JOIN JSON_TABLE(CONCAT('[0', REPEAT(',0', h.dias), ']'), '$[*]'
                                            COLUMNS (i FOR ORDINALITY)) k) p
                    JOIN (SELECT 1 AS tramo UNION ALL SELECT 2 UNION ALL SELECT 3) w) q) r) t
           -- a part without surcharge (day hours of a night surcharge) pays nothing
           WHERE t.horas > 0 AND t.nconc_horas_base + t.pctrec > 0
           GROUP BY t.dnov_id, t.dnov_empl, t.dnov_conc, t.dnov_fecini, t.dnov_fecfin, t.dnov_valor,
                    t.dnov_benef, t.nconc_nat, t.nconc_tipo_val, t.hora, t.nconc_horas_base, t.recargo,
                    t.pctrec) n ON n.dnov_empl = e.nit
   ORDER BY e.nit, n.dnov_id, n.tramo;

  -- Health, pension and the solidarity fund on each employee's IBC, the
  -- fund's band by the monthly IBC in minimum wages.
  INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_nitbenef, det_fecingreso, det_tipocto, det_suc,
                               det_cenc, det_basico, det_conc, det_tmov, det_fecini, det_fecfin, det_dias,
                               det_can, det_valun, det_valtot)
  SELECT v_cab, r.nit, 0, r.fec_ini, r.tip_contrato, r.cod_suc, r.cod_cen, r.val_sal, r.cod, 'R',
         r.desde, v_fin, 0, r.tasa, ROUND(r.ibc, 2), ROUND(r.ibc * r.tasa / 100, 0)
    FROM (SELECT i.*, k.cod,
                 CASE k.cod WHEN 50 THEN v_sal2 WHEN 51 THEN v_pen2
                   ELSE (SELECT a.tarifa_porcentaje FROM ref_nom_aportes a
                          WHERE a.codigo LIKE 'FSP-%' AND a.base_desde_smmlv * v_smmlv <= i.ibc * 30 / NULLIF(i.dias, 0)
                            AND (a.base_hasta_smmlv IS NULL OR i.ibc * 30 / NULLIF(i.dias, 0) < a.base_hasta_smmlv * v_smmlv)
                            AND a.vigencia_desde <= v_fin AND (a.vigencia_hasta IS NULL OR a.vigencia_hasta >= v_fin)
                          ORDER BY a.base_desde_smmlv DESC LIMIT 1) END AS tasa
            FROM (SELECT b.*, LEAST(GREATEST(IF(b.tip_sal = 'I', b.base * v_integral_pct / 100, b.base),
                                     v_ibc_min * v_smmlv * b.dias / 30), v_ibc_max * v_smmlv) AS ibc
            FROM (SELECT e.*, (SELECT IFNULL(SUM(d.det_valtot), 0) FROM nom_liqempl_det d
                                 JOIN nom_mae_conc m ON m.empresa = p_empresa AND m.nconc_cod = d.det_conc
                                WHERE d.cab_id = v_cab AND d.det_nitempl = e.nit AND d.det_tmov = 'S'
                                  AND m.nconc_ibc = 1 AND d.det_conc NOT IN (2, 40)) AS base
                    FROM (SELECT e.nit, e.val_sal, e.tip_sal, e.cod_suc, e.cod_cen, e.tip_contrato, e.fec_ini,
                 GREATEST(v_ini, IFNULL(e.fec_ini, v_ini)) AS desde,
                 v_dia_fin - LEAST(DAY(GREATEST(v_ini, IFNULL(e.fec_ini, v_ini))), 30) + 1 AS dias
            FROM nom_mae_empleados e
           WHERE e.empresa = p_empresa AND e.per_pago = v_letra AND e.estado <> 'R'
             AND (e.fec_ini IS NULL OR e.fec_ini <= v_fin)) e) b) i
            JOIN (SELECT 50 AS cod UNION ALL SELECT 51 UNION ALL SELECT 52) k) r
   WHERE r.tasa IS NOT NULL AND r.tasa > 0
   ORDER BY r.nit, r.cod;

  -- The "T" line: the days and the net.
  INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_nitbenef, det_fecingreso, det_tipocto, det_suc,
                               det_cenc, det_basico, det_conc, det_tmov, det_fecini, det_fecfin, det_dias,
                               det_can, det_valun, det_valtot)
  SELECT v_cab, e.nit, 0, e.fec_ini, e.tip_contrato, e.cod_suc, e.cod_cen, e.val_sal, 99, 'T',
         e.desde, v_fin, e.dias, 0, 0, t.neto
    FROM (SELECT e.nit, e.val_sal, e.tip_sal, e.cod_suc, e.cod_cen, e.tip_contrato, e.fec_ini,
                 GREATEST(v_ini, IFNULL(e.fec_ini, v_ini)) AS desde,
                 v_dia_fin - LEAST(DAY(GREATEST(v_ini, IFNULL(e.fec_ini, v_ini))), 30) + 1 AS dias
            FROM nom_mae_empleados e
           WHERE e.empresa = p_empresa AND e.per_pago = v_letra AND e.estado <> 'R'
             AND (e.fec_ini IS NULL OR e.fec_ini <= v_fin)) e
    JOIN (SELECT det_nitempl, SUM(IF(det_tmov = 'S', det_valtot, -det_valtot)) AS neto FROM nom_liqempl_det
           WHERE cab_id = v_cab AND det_tmov IN ('S', 'R') GROUP BY det_nitempl) t ON t.det_nitempl = e.nit
   ORDER BY e.nit;
END;
