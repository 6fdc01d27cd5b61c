-- The cash items of a cash account still waiting to be deposited in a year:
-- per branch, payment means and bank document (type and number), what the
-- 'Activo' vouchers of the year debited to the account on lines with bank
-- data, less what they credited from it for the same branch, means and
-- document: the bank deposits ('cng') that took it, and the change a sale
-- of the point of sale gave back from what it received. Only items with
-- something left (saldo > 0); a blank branch lists every branch. Ordered by
-- branch, type, number.
CREATE OR REPLACE PROCEDURE sp_lista_xconsignar(IN p_empresa INT, IN p_ano INT,
                                                IN p_cuenta VARCHAR(20), IN p_sucursal VARCHAR(5))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ano CHAR(4);
  IF p_ano < 1900 OR p_ano > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET v_ano = LPAD(p_ano, 4, '0');
  SET @xc_empresa = p_empresa;
  SET @xc_cuenta = RTRIM(IFNULL(p_cuenta, ''));
  SET @xc_sucursal = RTRIM(IFNULL(p_sucursal, ''));
  SET @sql = CONCAT(
    'SELECT d.lmov_suc, d.lmov_fpago, IFNULL(MAX(t.tpago_nombre), '''') AS tpago_nombre, ',
    'b.lbco_tipo, b.lbco_num, ',
    'SUM(d.lmov_debito) - SUM(d.lmov_credito) AS saldo ',
    'FROM movctb_cab_', v_ano, ' c ',
    'JOIN movctb_det_', v_ano, ' d ON d.mov_id = c.id ',
    'JOIN movctb_bco_', v_ano, ' b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id ',
    'LEFT JOIN ref_tipo_pago t ON t.tpago_id = d.lmov_fpago ',
    'WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND d.lmov_cta = ? ',
    'AND (? = '''' OR d.lmov_suc = ?) ',
    'GROUP BY d.lmov_suc, d.lmov_fpago, b.lbco_tipo, b.lbco_num ',
    'HAVING saldo > 0 ',
    'ORDER BY d.lmov_suc, b.lbco_tipo, b.lbco_num, d.lmov_fpago');
  PREPARE s FROM @sql;
  EXECUTE s USING @xc_empresa, @xc_cuenta, @xc_sucursal, @xc_sucursal;
  DEALLOCATE PREPARE s;
END;
