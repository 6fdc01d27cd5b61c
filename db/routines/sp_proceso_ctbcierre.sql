-- The lines of a year's accounting closing voucher:
-- sp_proceso_ctbcierre(empresa, año, nit, cuenta de utilidad, cuenta de pérdida)
-- answers them and writes nothing (FRMCIERRECTB writes the voucher).
--
-- The year's balance of every account of the result classes (4 to 7) over the
-- active vouchers of the year, the closing vouchers left out, brought to
-- zero: by account, and by third party where the chart's row of the account
-- carries third parties (puc_ter); the company's tax id stands for the third
-- party of the others. The last line takes the year's result: a credit to the
-- profit account when the income exceeds, a debit to the loss account when
-- the expenses do; none when the result is nil. Ordered by account and third
-- party, the result line last (orden 2).
CREATE OR REPLACE PROCEDURE sp_proceso_ctbcierre(IN p_empresa INT UNSIGNED, IN p_ano INT,
                                                 IN p_nit BIGINT UNSIGNED,
                                                 IN p_utilidad VARCHAR(20),
                                                 IN p_perdida VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_ano IS NULL OR p_ano NOT BETWEEN 1900 AND 2099 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año de cierre no válido';
  END IF;
  SET @cc_emp = p_empresa, @cc_ano = p_ano, @cc_nit = p_nit, @cc_uti = TRIM(p_utilidad),
      @cc_per = TRIM(p_perdida);
  SET @sql = CONCAT(
    'WITH s AS (SELECT d.lmov_cta AS cuenta, IF(IFNULL(p.puc_ter, 0) = 1, d.lmov_ter, ?) AS tercero, ',
    '                  SUM(d.lmov_debito - d.lmov_credito) AS saldo ',
    '             FROM movctb_cab_', p_ano, ' c JOIN movctb_det_', p_ano, ' d ON d.mov_id = c.id ',
    '             LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ? ',
    '                                AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'') ',
    '            WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_origen <> ''cierr'' ',
    '              AND LEFT(d.lmov_cta, 1) BETWEEN ''4'' AND ''7'' ',
    '            GROUP BY d.lmov_cta, 2 HAVING saldo <> 0) ',
    'SELECT 1 AS orden, cuenta, tercero, IF(saldo < 0, -saldo, 0) AS debito, ',
    '       IF(saldo > 0, saldo, 0) AS credito FROM s ',
    'UNION ALL ',
    'SELECT 2, IF(SUM(saldo) < 0, ?, ?), ?, IF(SUM(saldo) > 0, SUM(saldo), 0), ',
    '       IF(SUM(saldo) < 0, -SUM(saldo), 0) FROM s HAVING SUM(saldo) <> 0 ',
    'ORDER BY orden, cuenta, tercero');
  PREPARE s FROM @sql;
  EXECUTE s USING @cc_nit, @cc_ano, @cc_emp, @cc_uti, @cc_per, @cc_nit;
  DEALLOCATE PREPARE s;
END;
