-- The balance before the start date of the accounts whose code starts with
-- p_cuenta, in the start date's year tables, as sp_saldos_cuentas gives it
-- with closing vouchers (debits less credits of "Activo" vouchers): the lines
-- dated before the start and those of the opening vouchers (com_ctb_mov 'S')
-- dated in the period. Read from the kept totals: the months wholly before
-- the start and the opening vouchers' months wholly in the period from
-- movctb_totmes_YYYY, the rest from the totals by day (movctb_totdia_YYYY),
-- of the start month only its fewer days (those before the start, or its
-- kept total less those from the start). A branch code (not blank) reads the
-- branch's lines only, from January 1: the totals carry no branch. An empty
-- code is no account (0). A missing year table is the server's error.
CREATE OR REPLACE PROCEDURE sp_saldo_anterior_cuenta(IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                                     IN p_fecfin DATE, IN p_cuenta VARCHAR(20),
                                                     IN p_sucursal VARCHAR(5),
                                                     OUT p_saldo DECIMAL(20,2))
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecini);
  DECLARE v_like VARCHAR(64) DEFAULT teskalf_prefijo_cuenta(p_cuenta);
  DECLARE v_suc VARCHAR(5) DEFAULT TRIM(IFNULL(p_sucursal, ''));
  DECLARE v_mes INT DEFAULT MONTH(p_fecini);
  DECLARE v_primero DATE;
  DECLARE v_ultimo DATE;
  DECLARE v_sfin DATE;
  -- The start month taken whole (less its days from the start), and the run
  -- of its days read, with their sign.
  DECLARE v_entero BOOLEAN;
  DECLARE v_c1, v_c2 DATE;
  -- The opening vouchers' whole months in the period and their cut runs.
  DECLARE v_s1, v_s2 INT;
  DECLARE v_r1, v_r2, v_r3, v_r4 DATE;
  SET p_saldo = 0;
  IF v_anio IS NOT NULL AND p_fecfin IS NOT NULL AND v_like IS NOT NULL THEN
    IF v_suc = '' THEN
      SET v_primero = p_fecini - INTERVAL (DAY(p_fecini) - 1) DAY, v_ultimo = LAST_DAY(p_fecini);
      SET v_entero = DAY(p_fecini) - 1 > DATEDIFF(v_ultimo, p_fecini) + 1;
      SET v_c1 = IF(v_entero, p_fecini, v_primero),
          v_c2 = IF(v_entero, v_ultimo, p_fecini - INTERVAL 1 DAY);
      SET v_sfin = LEAST(p_fecfin, MAKEDATE(v_anio + 1, 1) - INTERVAL 1 DAY);
      IF v_sfin >= p_fecini THEN
        SET v_s1 = v_mes + IF(DAY(p_fecini) = 1, 0, 1),
            v_s2 = MONTH(v_sfin) - IF(v_sfin = LAST_DAY(v_sfin), 0, 1);
        IF v_s1 <= v_s2 THEN
          SET v_r1 = p_fecini, v_r2 = MAKEDATE(v_anio, 1) + INTERVAL (v_s1 - 1) MONTH - INTERVAL 1 DAY,
              v_r3 = MAKEDATE(v_anio, 1) + INTERVAL v_s2 MONTH, v_r4 = v_sfin;
        ELSE
          SET v_s1 = NULL, v_s2 = NULL, v_r1 = p_fecini, v_r2 = v_sfin;
        END IF;
      END IF;
      EXECUTE IMMEDIATE CONCAT(
        'SELECT (SELECT IFNULL(SUM(t.debito - t.credito), 0)',
        '          FROM movctb_totmes_', v_anio, ' t',
        '          LEFT JOIN mae_comprobantes k',
        '            ON k.empresa = t.empresa AND k.com_cod = t.mov_tipo AND k.com_ctb_mov = ''S''',
        '         WHERE t.empresa = ? AND t.cuenta LIKE ?',
        '           AND (t.mes < ? OR (t.mes = ? AND ?)',
        '                OR (t.mes BETWEEN ? AND ? AND k.com_cod IS NOT NULL)))',
        '     + (SELECT IFNULL(SUM((IF(t.fecha BETWEEN ? AND ?, IF(?, -1, 1), 0)',
        '                           + IF(k.com_cod IS NOT NULL AND (t.fecha BETWEEN ? AND ?',
        '                                                       OR t.fecha BETWEEN ? AND ?), 1, 0))',
        '                          * (t.debito - t.credito)), 0)',
        '          FROM movctb_totdia_', v_anio, ' t',
        '          LEFT JOIN mae_comprobantes k',
        '            ON k.empresa = t.empresa AND k.com_cod = t.mov_tipo AND k.com_ctb_mov = ''S''',
        '         WHERE t.empresa = ? AND t.cuenta LIKE ?',
        '           AND (t.fecha BETWEEN ? AND ? OR t.fecha BETWEEN ? AND ?',
        '                OR t.fecha BETWEEN ? AND ?))',
        '  INTO @tes_saldo')
        USING p_empresa, v_like, v_mes, v_mes, v_entero, v_s1, v_s2, v_c1, v_c2, v_entero, v_r1,
              v_r2, v_r3, v_r4, p_empresa, v_like, v_c1, v_c2, v_r1, v_r2, v_r3, v_r4;
      SET p_saldo = @tes_saldo;
    ELSE
      SET @tes_sql = CONCAT(
        'SELECT IFNULL(SUM(d.lmov_debito - d.lmov_credito), 0) INTO @tes_lineas',
        '  FROM movctb_det_', v_anio, ' d FORCE INDEX (ix_movctb_det_cta_mov)',
        '  STRAIGHT_JOIN movctb_cab_', v_anio, ' c ON c.id = d.mov_id',
        '  LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo',
        ' WHERE d.lmov_cta LIKE ? AND c.empresa = ? AND c.mov_estado = ''Activo''',
        '   AND d.lmov_suc = ?',
        '   AND ((c.mov_fec >= ? AND c.mov_fec < ?)',
        '        OR (m.com_ctb_mov = ''S'' AND c.mov_fec BETWEEN ? AND ?))');
      PREPARE s FROM @tes_sql;
      EXECUTE s USING v_like, p_empresa, v_suc, MAKEDATE(v_anio, 1), p_fecini, p_fecini,
                      p_fecfin;
      DEALLOCATE PREPARE s;
      SET p_saldo = @tes_lineas;
    END IF;
  END IF;
END;
