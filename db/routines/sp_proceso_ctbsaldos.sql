-- The lines of the opening voucher of the year after a closing:
-- sp_proceso_ctbsaldos(empresa, año) answers them and writes nothing
-- (FRMCIERRECTB writes the voucher, after the year's closing voucher, whose
-- result line is then counted).
--
-- The final balance of the year of every account of classes 1 to 3 over the
-- active vouchers of the year, by account, third party, branch and cost
-- centre: a debit balance as a debit, a credit balance as a credit; balances
-- of nil are left out.
CREATE OR REPLACE PROCEDURE sp_proceso_ctbsaldos(IN p_empresa INT UNSIGNED, IN p_ano INT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_ano IS NULL OR p_ano NOT BETWEEN 1900 AND 2099 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año de cierre no válido';
  END IF;
  SET @cs_emp = p_empresa;
  SET @sql = CONCAT(
    'SELECT cuenta, tercero, sucursal, centro, IF(saldo > 0, saldo, 0) AS debito, ',
    '       IF(saldo < 0, -saldo, 0) AS credito ',
    '  FROM (SELECT d.lmov_cta AS cuenta, d.lmov_ter AS tercero, d.lmov_suc AS sucursal, ',
    '               d.lmov_cen AS centro, SUM(d.lmov_debito - d.lmov_credito) AS saldo ',
    '          FROM movctb_cab_', p_ano, ' c JOIN movctb_det_', p_ano, ' d ON d.mov_id = c.id ',
    '         WHERE c.empresa = ? AND c.mov_estado = ''Activo'' ',
    '           AND LEFT(d.lmov_cta, 1) BETWEEN ''1'' AND ''3'' ',
    '         GROUP BY d.lmov_cta, d.lmov_ter, d.lmov_suc, d.lmov_cen) s ',
    ' WHERE saldo <> 0 ORDER BY cuenta, tercero, sucursal, centro');
  PREPARE s FROM @sql;
  EXECUTE s USING @cs_emp;
  DEALLOCATE PREPARE s;
END;
