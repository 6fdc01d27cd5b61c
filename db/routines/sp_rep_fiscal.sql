-- The payment means of one register's sales for the point of sale's daily
-- fiscal report: one row per payment means and type (tmp_fpago, tmp_tipo),
-- the number of payment rows (tmp_transac) and their signed sum (tmp_valor),
-- in means then type order. The register's sales are the active invoices of
-- the company whose cab_comenta is the register, dated in the range, read
-- from the start date's year tables. Arguments: company, register (as the
-- terminal holds it, trailing blanks ignored), dates 'yyyy/mm/dd'.
CREATE OR REPLACE PROCEDURE sp_rep_fiscal(
    IN p_empresa INT UNSIGNED, IN p_caja VARCHAR(20), IN p_fecini VARCHAR(10),
    IN p_fecfin VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT teskalf_anio_informe(p_fecini, p_fecfin);
  SET @sql = CONCAT(
    'SELECT p.fpg_fpago AS tmp_fpago, p.fpg_tipo AS tmp_tipo,',
    '       CAST(COUNT(*) AS DECIMAL(16, 2)) AS tmp_transac,',
    '       CAST(SUM(p.fpg_valor) AS DECIMAL(16, 2)) AS tmp_valor',
    '  FROM movinv_cab_', v_anio, ' c',
    '  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip',
    '   AND t.com_fac = 1',
    '  JOIN movinv_fpg_', v_anio, ' p ON p.cab_id = c.cab_id',
    ' WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ? AND c.cab_comenta = ?',
    '   AND c.cab_estado = ''Activo''',
    ' GROUP BY p.fpg_fpago, p.fpg_tipo ORDER BY p.fpg_fpago, p.fpg_tipo');
  PREPARE s FROM @sql;
  EXECUTE s USING p_empresa, p_fecini, p_fecfin, p_caja;
  DEALLOCATE PREPARE s;
END;
