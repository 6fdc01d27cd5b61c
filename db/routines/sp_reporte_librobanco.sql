-- The book of a cash or bank account (the detailed cash control and the
-- detailed bank book): an opening row, "Saldo Anterior" with the balance
-- before the start (sp_saldo_anterior_cuenta), then one row per line of the
-- "Activo" vouchers of the period on the accounts whose code starts with
-- p_cuenta, opening vouchers left to the opening, each with its voucher,
-- description, bank document and amount (debit less credit), in date,
-- voucher and line order. A branch of blanks is every branch. Nothing when
-- the account has neither an opening balance nor a line. Dates "yyyy/mm/dd".
CREATE OR REPLACE PROCEDURE sp_reporte_librobanco(IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                                  IN p_fecfin DATE, IN p_cuenta VARCHAR(20),
                                                  IN p_sucursal VARCHAR(5))
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT IFNULL(YEAR(p_fecini), 0);
  DECLARE v_like VARCHAR(64) DEFAULT teskalf_prefijo_cuenta(p_cuenta);
  DECLARE v_suc VARCHAR(5) DEFAULT TRIM(IFNULL(p_sucursal, ''));
  DECLARE v_saldo DECIMAL(20,2) DEFAULT 0;
  DECLARE v_de TEXT;
  DECLARE v_donde TEXT;
  CALL sp_saldo_anterior_cuenta(p_empresa, p_fecini, p_fecfin, p_cuenta, p_sucursal, v_saldo);
  SET v_de = CONCAT(
    '  FROM movctb_det_', v_anio, ' d FORCE INDEX (ix_movctb_det_cta_mov)',
    '  STRAIGHT_JOIN movctb_cab_', v_anio, ' c ON c.id = d.mov_id',
    '  LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo');
  SET v_donde = CONCAT(
    ' WHERE d.lmov_cta LIKE ? AND c.empresa = ? AND c.mov_estado = ''Activo''',
    '   AND c.mov_fec BETWEEN ? AND ? AND IFNULL(m.com_ctb_mov, ''M'') <> ''S''',
    '   AND (? = '''' OR d.lmov_suc = ?)');
  SET @tes_sql = CONCAT(
    'SELECT tmp_tipo, tmp_num, tmp_fec, tmp_concepto, tmp_tbco, tmp_nbco, tmp_fbco, tmp_valor',
    '  FROM (SELECT 0 AS k, '''' AS tmp_tipo, '''' AS tmp_num,',
    '               DATE_FORMAT(?, ''%Y/%m/%d'') AS tmp_fec, ''Saldo Anterior'' AS tmp_concepto,',
    '               '''' AS tmp_tbco, '''' AS tmp_nbco, '''' AS tmp_fbco,',
    '               CAST(? AS DECIMAL(20,2)) AS tmp_valor, NULL AS f, NULL AS t, NULL AS n,',
    '               0 AS l',
    '         FROM DUAL WHERE ? <> 0 OR EXISTS (SELECT 1', v_de, v_donde, ')',
    '        UNION ALL',
    '        SELECT 1, c.mov_tipo, c.mov_num, DATE_FORMAT(c.mov_fec, ''%Y/%m/%d''),',
    '               LEFT(d.lmov_concepto, 60), IFNULL(b.lbco_tipo, ''''), IFNULL(b.lbco_num, ''''),',
    '               IFNULL(DATE_FORMAT(b.lbco_fec, ''%Y/%m/%d''), ''''),',
    '               d.lmov_debito - d.lmov_credito, c.mov_fec, c.mov_tipo, c.mov_num, d.lmov_id',
    v_de,
    '  LEFT JOIN movctb_bco_', v_anio, ' b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id',
    v_donde,
    ') x ORDER BY k, f, t, n, l');
  PREPARE s FROM @tes_sql;
  EXECUTE s USING p_fecini, v_saldo, v_saldo, v_like, p_empresa, p_fecini, p_fecfin, v_suc, v_suc,
                  v_like, p_empresa, p_fecini, p_fecfin, v_suc, v_suc;
  DEALLOCATE PREPARE s;
END;
