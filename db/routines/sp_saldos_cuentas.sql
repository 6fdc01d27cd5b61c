-- Opening and period sums per account as posted, for every account with a
-- line of an "Activo" voucher of the company in the start date's year tables,
-- dated from January 1 to the end date (within that year), account between
-- the bounds. Opening: voucher types of com_ctb_mov 'S', or dated before the
-- start. Period: dated from the start to the end, kind 'M', and 'C' when the
-- closing flag is 's'; with 'n' kind 'C' counts nowhere (the account still
-- appears). A type missing from mae_comprobantes counts in the opening only
-- when dated before the start, never in the period.
--
-- Whole months come from movctb_totmes_YYYY. Of a month cut by the start or
-- the end only one side is read, from the totals by day (movctb_totdia_YYYY,
-- kept with them): the fewest days of three ways, its days up to the end, or
-- its kept total counted as opening less its days from the start, or counted
-- in the period less its days before the start and after the end. Columns:
-- cuenta, nombre, naturaleza ("Deb" or "Cre" from the year's chart, "Deb" and
-- a blank name for an account missing from it), ant_debito, ant_credito,
-- debito, credito. A start year without its voucher and totals tables is
-- refused ("Año Sin Tablas de Movimiento").
CREATE OR REPLACE PROCEDURE sp_saldos_cuentas(IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                              IN p_fecfin DATE, IN p_ctaini VARCHAR(20),
                                              IN p_ctafin VARCHAR(20), IN p_cierre VARCHAR(1))
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecini);
  DECLARE v_fin DATE;
  DECLARE v_mes INT DEFAULT 1;
  DECLARE v_primero DATE;
  DECLARE v_ultimo DATE;
  -- A cut month's days: its opening ones up to v_fa, then its period ones up
  -- to v_fp, then those after the end; how many of each.
  DECLARE v_fa, v_fp DATE;
  DECLARE v_a, v_p, v_z INT;
  -- Where the month's kept total counts ('A', 'P', or '-' not taken) and
  -- the two runs of its days read.
  DECLARE v_base CHAR(1);
  DECLARE v_r1, v_r2, v_r3, v_r4 DATE;
  -- The two cut months at most, each with its base and runs.
  DECLARE v_m1, v_m2 INT;
  DECLARE v_b1, v_b2 CHAR(1);
  DECLARE v_d1, v_d2, v_d3, v_d4, v_d5, v_d6, v_d7, v_d8 DATE;
  DECLARE v_cierre INT DEFAULT IF(LOWER(p_cierre) = 's', 1, 0);
  DECLARE v_hay INT DEFAULT 0;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmp_saldos_cuentas (
    cuenta VARCHAR(20) NOT NULL PRIMARY KEY,
    ant_debito DECIMAL(20,2) NOT NULL DEFAULT 0,
    ant_credito DECIMAL(20,2) NOT NULL DEFAULT 0,
    debito DECIMAL(20,2) NOT NULL DEFAULT 0,
    credito DECIMAL(20,2) NOT NULL DEFAULT 0
  );
  CREATE TEMPORARY TABLE IF NOT EXISTS tmp_saldos_meses (
    mes TINYINT UNSIGNED NOT NULL PRIMARY KEY,
    clase CHAR(1) NOT NULL
  );
  -- Emptied row by row: TRUNCATE commits the caller's transaction.
  DELETE FROM tmp_saldos_cuentas;
  DELETE FROM tmp_saldos_meses;
  IF v_anio IS NOT NULL AND p_fecfin IS NOT NULL THEN
    SET v_hay = (SELECT COUNT(*) FROM information_schema.tables
                  WHERE table_schema = DATABASE()
                    AND table_name IN (CONCAT('movctb_cab_', v_anio),
                                       CONCAT('movctb_det_', v_anio),
                                       CONCAT('movctb_totmes_', v_anio),
                                       CONCAT('movctb_totdia_', v_anio))) = 4;
    -- A year without its tables has no balances to give: a failure, not an
    -- empty balance.
    IF NOT v_hay THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento';
    END IF;
  END IF;
  IF v_hay THEN
    SET v_fin = LEAST(p_fecfin, MAKEDATE(v_anio, 1) + INTERVAL 1 YEAR - INTERVAL 1 DAY);
    -- Months wholly before the start (A) or wholly in the period (P) are read
    -- from the totals; a month cut by the start or the end on its fewer days.
    WHILE v_mes <= 12 DO
      SET v_primero = MAKEDATE(v_anio, 1) + INTERVAL (v_mes - 1) MONTH;
      SET v_ultimo = LAST_DAY(v_primero);
      IF v_primero <= v_fin THEN
        IF v_ultimo <= v_fin AND (v_ultimo < p_fecini OR v_primero >= p_fecini) THEN
          INSERT INTO tmp_saldos_meses VALUES (v_mes, IF(v_ultimo < p_fecini, 'A', 'P'));
        ELSE
          SET v_fa = LEAST(p_fecini - INTERVAL 1 DAY, v_fin, v_ultimo),
              v_fp = LEAST(v_ultimo, v_fin);
          SET v_a = GREATEST(0, DATEDIFF(v_fa, v_primero) + 1),
              v_p = GREATEST(0, DATEDIFF(v_fp, GREATEST(v_primero, p_fecini)) + 1);
          SET v_z = DATEDIFF(v_ultimo, v_primero) + 1 - v_a - v_p;
          SET v_r3 = NULL, v_r4 = NULL;
          IF v_a + v_p <= LEAST(v_p + v_z, v_a + v_z) THEN
            SET v_base = '-', v_r1 = v_primero, v_r2 = v_fp;
          ELSEIF v_p + v_z <= v_a + v_z THEN
            SET v_base = 'A', v_r1 = v_primero + INTERVAL v_a DAY, v_r2 = v_ultimo;
          ELSE
            SET v_base = 'P', v_r1 = v_primero, v_r2 = v_primero + INTERVAL (v_a - 1) DAY,
                v_r3 = v_ultimo - INTERVAL (v_z - 1) DAY, v_r4 = v_ultimo;
          END IF;
          IF v_base <> '-' THEN
            INSERT INTO tmp_saldos_meses VALUES (v_mes, v_base);
          END IF;
          IF v_m1 IS NULL THEN
            SET v_m1 = v_mes, v_b1 = v_base, v_d1 = v_r1, v_d2 = v_r2, v_d3 = v_r3, v_d4 = v_r4;
          ELSE
            SET v_m2 = v_mes, v_b2 = v_base, v_d5 = v_r1, v_d6 = v_r2, v_d7 = v_r3, v_d8 = v_r4;
          END IF;
        END IF;
      END IF;
      SET v_mes = v_mes + 1;
    END WHILE;
    -- Each kept row counts where its class (mas) puts it, and a day's row read
    -- also takes itself back from where its month's kept total put it
    -- (menos); '-' is nowhere. The rows are summed by account, type and
    -- classes before their type is looked up.
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO tmp_saldos_cuentas (cuenta, ant_debito, ant_credito, debito, credito)',
      ' SELECT y.cuenta, SUM((y.am - y.an) * y.deb), SUM((y.am - y.an) * y.cre),',
      '        SUM((y.pm - y.pn) * y.deb), SUM((y.pm - y.pn) * y.cre)',
      '   FROM (SELECT x.cuenta, x.deb, x.cre, IF(x.mas <> ''-'', x.n, 0) - IF(x.menos <> ''-'', x.n, 0) AS n,',
      '                x.mas <> ''-'' AND NOT x.fuera AND (x.s OR x.mas = ''A'') AS am,',
      '                x.menos <> ''-'' AND NOT x.fuera AND (x.s OR x.menos = ''A'') AS an,',
      '                x.mas <> ''-'' AND NOT x.fuera AND x.nos AND x.mas = ''P'' AS pm,',
      '                x.menos <> ''-'' AND NOT x.fuera AND x.nos AND x.menos = ''P'' AS pn',
      '           FROM (SELECT t.cuenta, t.mas, t.menos, t.deb, t.cre, t.n,',
      '                        IFNULL(k.com_ctb_mov = ''C'' AND ? = 0, FALSE) AS fuera,',
      '                        IFNULL(k.com_ctb_mov = ''S'', FALSE) AS s,',
      '                        IFNULL(k.com_ctb_mov <> ''S'', FALSE) AS nos',
      '                   FROM (SELECT t.cuenta, t.mov_tipo, m.clase AS mas, ''-'' AS menos,',
      '                                SUM(t.debito) AS deb, SUM(t.credito) AS cre, SUM(t.lineas) AS n',
      '                           FROM movctb_totmes_', v_anio, ' t',
      '                           JOIN tmp_saldos_meses m ON m.mes = t.mes',
      '                          WHERE t.empresa = ? AND t.cuenta BETWEEN ? AND ? AND t.lineas > 0',
      '                          GROUP BY t.cuenta, t.mov_tipo, m.clase',
      '                         UNION ALL',
      '                         SELECT t.cuenta, t.mov_tipo,',
      '                                IF(t.fecha > ?, ''-'', IF(t.fecha < ?, ''A'', ''P'')) AS mas,',
      '                                IF(MONTH(t.fecha) = ?, ?, ?) AS menos,',
      '                                SUM(t.debito), SUM(t.credito), SUM(t.lineas)',
      '                           FROM movctb_totdia_', v_anio, ' t',
      '                          WHERE t.empresa = ? AND t.lineas > 0',
      '                            AND (t.fecha BETWEEN ? AND ? OR t.fecha BETWEEN ? AND ?',
      '                                 OR t.fecha BETWEEN ? AND ? OR t.fecha BETWEEN ? AND ?)',
      '                            AND t.cuenta BETWEEN ? AND ?',
      '                          GROUP BY t.cuenta, t.mov_tipo, mas, menos) t',
      '                   LEFT JOIN mae_comprobantes k ON k.empresa = ? AND k.com_cod = t.mov_tipo) x) y',
      '  GROUP BY y.cuenta HAVING SUM(y.n) > 0')
      USING v_cierre, p_empresa, p_ctaini, p_ctafin, v_fin, p_fecini, v_m1, v_b1, v_b2, p_empresa,
            v_d1, v_d2, v_d3, v_d4, v_d5, v_d6, v_d7, v_d8, p_ctaini, p_ctafin, p_empresa;
  END IF;
  SELECT s.cuenta, IFNULL(p.puc_nom, '') AS nombre, IF(p.puc_nat = 'Cre', 'Cre', 'Deb') AS naturaleza,
         s.ant_debito, s.ant_credito, s.debito, s.credito
    FROM tmp_saldos_cuentas s
    LEFT JOIN mae_puc p ON p.empresa = p_empresa AND p.puc_ano = v_anio
                       AND p.puc_cod = RPAD(s.cuenta, 20, '0')
   ORDER BY s.cuenta;
END;
