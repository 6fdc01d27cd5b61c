-- Opening and period sums per account as posted, for every account with a
-- line of an "Activo" voucher of the company in the start date's year tables,
-- dated from January 1 to the end date (within that year), account between
-- the bounds. Opening: voucher types of com_ctb_mov 'S', or dated before the
-- start. Period: dated from the start to the end, kind 'M', and 'C' when the
-- closing flag is 's'; with 'n' kind 'C' counts nowhere (the account still
-- appears). A type missing from mae_comprobantes counts in the opening only
-- when dated before the start, never in the period.
--
-- Whole months come from movctb_totmes_YYYY; the lines are read only for a
-- partial first or last month. Columns: cuenta, nombre, naturaleza ("Deb" or
-- "Cre" from the year's chart, "Deb" and a blank name for an account missing
-- from it), ant_debito, ant_credito, debito, credito.
CREATE OR REPLACE PROCEDURE sp_saldos_cuentas(IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                              IN p_fecfin DATE, IN p_ctaini VARCHAR(20),
                                              IN p_ctafin VARCHAR(20), IN p_cierre VARCHAR(1))
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecini);
  DECLARE v_fin DATE;
  DECLARE v_mes INT DEFAULT 1;
  DECLARE v_primero DATE;
  DECLARE v_ultimo DATE;
  DECLARE v_l1_ini DATE;
  DECLARE v_l1_fin DATE;
  DECLARE v_l2_ini DATE;
  DECLARE v_l2_fin DATE;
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
                                       CONCAT('movctb_totmes_', v_anio))) = 3;
  END IF;
  IF v_hay THEN
    SET v_fin = LEAST(p_fecfin, MAKEDATE(v_anio, 1) + INTERVAL 1 YEAR - INTERVAL 1 DAY);
    -- Months wholly before the start (A) or wholly in the period (P) are read
    -- from the totals; a month cut by the start or the end from its lines.
    WHILE v_mes <= 12 DO
      SET v_primero = MAKEDATE(v_anio, 1) + INTERVAL (v_mes - 1) MONTH;
      SET v_ultimo = LAST_DAY(v_primero);
      IF v_primero <= v_fin THEN
        IF v_ultimo <= v_fin AND (v_ultimo < p_fecini OR v_primero >= p_fecini) THEN
          INSERT INTO tmp_saldos_meses VALUES (v_mes, IF(v_ultimo < p_fecini, 'A', 'P'));
        ELSEIF v_l1_ini IS NULL THEN
          SET v_l1_ini = v_primero, v_l1_fin = LEAST(v_ultimo, v_fin);
        ELSE
          SET v_l2_ini = v_primero, v_l2_fin = LEAST(v_ultimo, v_fin);
        END IF;
      END IF;
      SET v_mes = v_mes + 1;
    END WHILE;
    SET @sql = CONCAT(
      'INSERT INTO tmp_saldos_cuentas (cuenta, ant_debito, ant_credito, debito, credito)',
      ' SELECT t.cuenta,',
      '   SUM(IF(k.kind = ''C'' AND ? = 0, 0, IF(k.kind = ''S'' OR m.clase = ''A'', t.debito, 0))),',
      '   SUM(IF(k.kind = ''C'' AND ? = 0, 0, IF(k.kind = ''S'' OR m.clase = ''A'', t.credito, 0))),',
      '   SUM(IF(k.kind = ''C'' AND ? = 0, 0, IF(k.kind <> ''S'' AND m.clase = ''P'', t.debito, 0))),',
      '   SUM(IF(k.kind = ''C'' AND ? = 0, 0, IF(k.kind <> ''S'' AND m.clase = ''P'', t.credito, 0)))',
      '  FROM movctb_totmes_', v_anio, ' t',
      '  JOIN tmp_saldos_meses m ON m.mes = t.mes',
      '  JOIN (SELECT t2.mov_tipo, MAX(c.com_ctb_mov) AS kind',
      '          FROM (SELECT DISTINCT mov_tipo FROM movctb_totmes_', v_anio,
      '                 WHERE empresa = ?) t2',
      '          LEFT JOIN mae_comprobantes c ON c.empresa = ? AND c.com_cod = t2.mov_tipo',
      '         GROUP BY t2.mov_tipo) k ON k.mov_tipo = t.mov_tipo',
      ' WHERE t.empresa = ? AND t.cuenta BETWEEN ? AND ? AND t.lineas > 0',
      ' GROUP BY t.cuenta');
    PREPARE s FROM @sql;
    EXECUTE s USING v_cierre, v_cierre, v_cierre, v_cierre, p_empresa, p_empresa, p_empresa,
                    p_ctaini, p_ctafin;
    DEALLOCATE PREPARE s;
    IF v_l1_ini IS NOT NULL THEN
      SET @sql = CONCAT(
        'INSERT INTO tmp_saldos_cuentas (cuenta, ant_debito, ant_credito, debito, credito)',
        ' SELECT x.cta, SUM(x.ad), SUM(x.ac), SUM(x.pd), SUM(x.pc) FROM (',
        '  SELECT d.lmov_cta AS cta,',
        '   IF(m.com_ctb_mov = ''C'' AND ? = 0, 0, IF(m.com_ctb_mov = ''S'' OR c.mov_fec < ?, d.lmov_debito, 0)) AS ad,',
        '   IF(m.com_ctb_mov = ''C'' AND ? = 0, 0, IF(m.com_ctb_mov = ''S'' OR c.mov_fec < ?, d.lmov_credito, 0)) AS ac,',
        '   IF(m.com_ctb_mov = ''C'' AND ? = 0, 0, IF(m.com_ctb_mov <> ''S'' AND c.mov_fec >= ?, d.lmov_debito, 0)) AS pd,',
        '   IF(m.com_ctb_mov = ''C'' AND ? = 0, 0, IF(m.com_ctb_mov <> ''S'' AND c.mov_fec >= ?, d.lmov_credito, 0)) AS pc',
        '  FROM (SELECT c0.id, c0.mov_fec, c0.mov_tipo FROM movctb_cab_', v_anio, ' c0',
        '         WHERE c0.empresa = ? AND c0.mov_estado = ''Activo''',
        '           AND (c0.mov_fec BETWEEN ? AND ? OR c0.mov_fec BETWEEN ? AND ?)) c',
        '  LEFT JOIN mae_comprobantes m ON m.empresa = ? AND m.com_cod = c.mov_tipo',
        '  JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
        ' WHERE d.lmov_cta BETWEEN ? AND ?) x',
        ' GROUP BY x.cta',
        ' ON DUPLICATE KEY UPDATE ant_debito = ant_debito + VALUES(ant_debito),',
        '   ant_credito = ant_credito + VALUES(ant_credito),',
        '   debito = debito + VALUES(debito), credito = credito + VALUES(credito)');
      PREPARE s FROM @sql;
      EXECUTE s USING v_cierre, p_fecini, v_cierre, p_fecini, v_cierre, p_fecini, v_cierre,
                      p_fecini, p_empresa, v_l1_ini, v_l1_fin, v_l2_ini, v_l2_fin, p_empresa,
                      p_ctaini, p_ctafin;
      DEALLOCATE PREPARE s;
    END IF;
  END IF;
  SELECT s.cuenta, IFNULL(p.puc_nom, '') AS nombre, IF(p.puc_nat = 'Cre', 'Cre', 'Deb') AS naturaleza,
         s.ant_debito, s.ant_credito, s.debito, s.credito
    FROM tmp_saldos_cuentas s
    LEFT JOIN mae_puc p ON p.empresa = p_empresa AND p.puc_ano = v_anio
                       AND p.puc_cod = RPAD(s.cuenta, 20, '0')
   ORDER BY s.cuenta;
END;
