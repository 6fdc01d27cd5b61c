-- The figures of the bank book summary of an account (its code's prefix)
-- over a period, as (tmp_tipo, tmp_valor): "saldoant" the balance before the
-- start (sp_saldo_anterior_cuenta), one figure per bank document type of the
-- period's lines (its lbco_tipo; "sindoc" the lines without bank data) with
-- their net amount (debits less credits), in type order, and "saldofin" the
-- opening plus the period. Lines of the "Activo" vouchers, opening vouchers
-- left to the opening; every branch.
CREATE OR REPLACE PROCEDURE sp_reporte_resumbanco(IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                                  IN p_fecfin DATE, IN p_cuenta VARCHAR(20))
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT IFNULL(YEAR(p_fecini), 0);
  DECLARE v_like VARCHAR(64) DEFAULT teskalf_prefijo_cuenta(p_cuenta);
  DECLARE v_saldo DECIMAL(20,2) DEFAULT 0;
  CALL sp_saldo_anterior_cuenta(p_empresa, p_fecini, p_fecfin, p_cuenta, '', v_saldo);
  SET @tes_sql = CONCAT(
    'SELECT tmp_tipo, tmp_valor FROM (',
    '  SELECT 0 AS k, ''saldoant'' AS tmp_tipo, CAST(? AS DECIMAL(20,2)) AS tmp_valor',
    '  UNION ALL',
    '  SELECT 1, IF(IFNULL(b.lbco_tipo, '''') = '''', ''sindoc'', b.lbco_tipo),',
    '         SUM(d.lmov_debito - d.lmov_credito)',
    '    FROM movctb_det_', v_anio, ' d FORCE INDEX (ix_movctb_det_cta_mov)',
    '    STRAIGHT_JOIN movctb_cab_', v_anio, ' c ON c.id = d.mov_id',
    '    LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo',
    '    LEFT JOIN movctb_bco_', v_anio, ' b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id',
    '   WHERE d.lmov_cta LIKE ? AND c.empresa = ? AND c.mov_estado = ''Activo''',
    '     AND c.mov_fec BETWEEN ? AND ? AND IFNULL(m.com_ctb_mov, ''M'') <> ''S''',
    '   GROUP BY 2',
    '  UNION ALL',
    '  SELECT 2, ''saldofin'', CAST(? AS DECIMAL(20,2)) + IFNULL((',
    '    SELECT SUM(d.lmov_debito - d.lmov_credito)',
    '      FROM movctb_det_', v_anio, ' d FORCE INDEX (ix_movctb_det_cta_mov)',
    '      STRAIGHT_JOIN movctb_cab_', v_anio, ' c ON c.id = d.mov_id',
    '      LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo',
    '     WHERE d.lmov_cta LIKE ? AND c.empresa = ? AND c.mov_estado = ''Activo''',
    '       AND c.mov_fec BETWEEN ? AND ? AND IFNULL(m.com_ctb_mov, ''M'') <> ''S''), 0)',
    ') x ORDER BY k, tmp_tipo');
  PREPARE s FROM @tes_sql;
  EXECUTE s USING v_saldo, v_like, p_empresa, p_fecini, p_fecfin, v_saldo, v_like, p_empresa,
                  p_fecini, p_fecfin;
  DEALLOCATE PREPARE s;
END;
