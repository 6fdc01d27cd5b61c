-- The figures of the cash control of an account (its code's prefix) and a
-- branch (blanks: every branch) over a period, as (concepto, valor):
-- "saldoant" the balance before the start (sp_saldo_anterior_cuenta),
-- "ingresos" the debits and "egresos" the credits of the lines of the
-- period's "Activo" vouchers, opening vouchers left to the opening, and
-- "saldofin" the three together. Always the four rows, zeros included.
CREATE OR REPLACE PROCEDURE sp_reporte_tescajacierre(IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                                     IN p_fecfin DATE, IN p_cuenta VARCHAR(20),
                                                     IN p_sucursal VARCHAR(5))
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT IFNULL(YEAR(p_fecini), 0);
  DECLARE v_like VARCHAR(64) DEFAULT teskalf_prefijo_cuenta(p_cuenta);
  DECLARE v_suc VARCHAR(5) DEFAULT TRIM(IFNULL(p_sucursal, ''));
  DECLARE v_saldo DECIMAL(20,2) DEFAULT 0;
  CALL sp_saldo_anterior_cuenta(p_empresa, p_fecini, p_fecfin, p_cuenta, p_sucursal, v_saldo);
  SET @tes_sql = CONCAT(
    'SELECT IFNULL(SUM(d.lmov_debito), 0), IFNULL(SUM(d.lmov_credito), 0)',
    '  INTO @tes_ingresos, @tes_egresos',
    '  FROM movctb_det_', v_anio, ' d FORCE INDEX (ix_movctb_det_cta_mov)',
    '  STRAIGHT_JOIN movctb_cab_', v_anio, ' c ON c.id = d.mov_id',
    '  LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo',
    ' WHERE d.lmov_cta LIKE ? AND c.empresa = ? AND c.mov_estado = ''Activo''',
    '   AND c.mov_fec BETWEEN ? AND ? AND IFNULL(m.com_ctb_mov, ''M'') <> ''S''',
    '   AND (? = '''' OR d.lmov_suc = ?)');
  PREPARE s FROM @tes_sql;
  EXECUTE s USING v_like, p_empresa, p_fecini, p_fecfin, v_suc, v_suc;
  DEALLOCATE PREPARE s;
  SELECT 'saldoant' AS concepto, v_saldo AS valor
  UNION ALL SELECT 'ingresos', CAST(@tes_ingresos AS DECIMAL(20,2))
  UNION ALL SELECT 'egresos', CAST(@tes_egresos AS DECIMAL(20,2))
  UNION ALL SELECT 'saldofin', CAST(v_saldo + @tes_ingresos - @tes_egresos AS DECIMAL(20,2));
END;
