-- The balance before the start date of the accounts whose code starts with
-- p_cuenta, in the start date's year tables, as sp_saldos_cuentas gives it
-- with closing vouchers (debits less credits of "Activo" vouchers): the
-- months wholly before the start from movctb_totmes_YYYY, the start month's
-- days before the start from the lines, and the opening vouchers (com_ctb_mov
-- 'S') dated in the period. A branch code (not blank) reads the branch's
-- lines only, from January 1: the monthly totals carry no branch. An empty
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
  DECLARE v_desde DATE;
  SET p_saldo = 0;
  IF v_anio IS NOT NULL AND p_fecfin IS NOT NULL AND v_like IS NOT NULL THEN
    SET @tes_meses = 0;
    IF v_suc = '' THEN
      SET v_desde = p_fecini - INTERVAL (DAY(p_fecini) - 1) DAY;
      SET @tes_sql = CONCAT(
        'SELECT IFNULL(SUM(t.debito - t.credito), 0) INTO @tes_meses',
        '  FROM movctb_totmes_', v_anio, ' t',
        ' WHERE t.empresa = ? AND t.cuenta LIKE ? AND t.mes < ?');
      PREPARE s FROM @tes_sql;
      EXECUTE s USING p_empresa, v_like, MONTH(p_fecini);
      DEALLOCATE PREPARE s;
    ELSE
      SET v_desde = MAKEDATE(v_anio, 1);
    END IF;
    SET @tes_sql = CONCAT(
      'SELECT IFNULL(SUM(d.lmov_debito - d.lmov_credito), 0) INTO @tes_lineas',
      '  FROM movctb_det_', v_anio, ' d FORCE INDEX (ix_movctb_det_cta_mov)',
      '  STRAIGHT_JOIN movctb_cab_', v_anio, ' c ON c.id = d.mov_id',
      '  LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo',
      ' WHERE d.lmov_cta LIKE ? AND c.empresa = ? AND c.mov_estado = ''Activo''',
      '   AND (? = '''' OR d.lmov_suc = ?)',
      '   AND ((c.mov_fec >= ? AND c.mov_fec < ?)',
      '        OR (m.com_ctb_mov = ''S'' AND c.mov_fec BETWEEN ? AND ?))');
    PREPARE s FROM @tes_sql;
    EXECUTE s USING v_like, p_empresa, v_suc, v_suc, v_desde, p_fecini, p_fecini, p_fecfin;
    DEALLOCATE PREPARE s;
    SET p_saldo = @tes_meses + @tes_lineas;
  END IF;
END;
