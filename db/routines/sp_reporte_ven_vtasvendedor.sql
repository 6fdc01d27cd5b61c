-- The sales accumulated by seller (template VENTOTVEND), each row a finished
-- record in `registro`: one "|detalle|" per seller of the range's active
-- invoices and credit notes, in name order (id 20 with its commas, blank for
-- the vouchers without seller; name 50, "***" when it is no third party;
-- invoiced, discounts, credit notes and net, 22 each, signed), then one
-- "|total|" labelled "TOTAL DEL INFORME". Invoiced: the invoice lines'
-- totals; discounts: their discount values, negated; credit notes: the
-- note lines' totals, negated. Arguments: company, dates (the start date's
-- year tables).
CREATE OR REPLACE PROCEDURE sp_reporte_ven_vtasvendedor(
    IN p_empresa INT UNSIGNED, IN p_fecini VARCHAR(10), IN p_fecfin VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT teskalf_anio_informe(p_fecini, p_fecfin);
  SET @sql = CONCAT(
    'WITH g AS (',
    '  SELECT c.cab_ven AS id, IFNULL(MAX(t.TER_NOMBRE), ''***'') AS nombre,',
    '         IFNULL(SUM(IF(k.com_fac = 1, v.ven_total, 0)), 0) AS fac,',
    '         IFNULL(SUM(IF(k.com_fac = 1, -v.ven_desc_val, 0)), 0) AS des,',
    '         IFNULL(SUM(IF(k.com_not = 1, -v.ven_total, 0)), 0) AS nc',
    '    FROM movinv_cab_', v_anio, ' c',
    '    JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = c.cab_tip',
    '                           AND (k.com_fac = 1 OR k.com_not = 1)',
    '    LEFT JOIN movinv_det_', v_anio, ' d ON d.cab_id = c.cab_id',
    '    LEFT JOIN movinv_ven_', v_anio, ' v ON v.cab_id = c.cab_id AND v.det_id = d.det_id',
    '    LEFT JOIN vterceros t ON t.TER_NIT = c.cab_ven AND c.cab_ven <> 0',
    '   WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ? AND c.cab_estado = ''Activo''',
    '   GROUP BY c.cab_ven)',
    'SELECT r.registro FROM (',
    '  SELECT 0 AS parte, g.nombre, g.id,',
    '         CONCAT(''|detalle|'', LPAD(IF(g.id = 0, '''', FORMAT(g.id, 0, ''en_US'')), 20, '' ''),',
    '                ''|'', RPAD(LEFT(g.nombre, 50), 50, '' ''),',
    '                ''|'', LPAD(FORMAT(g.fac, 2, ''en_US''), 22, '' ''),',
    '                ''|'', LPAD(FORMAT(g.des, 2, ''en_US''), 22, '' ''),',
    '                ''|'', LPAD(FORMAT(g.nc, 2, ''en_US''), 22, '' ''),',
    '                ''|'', LPAD(FORMAT(g.fac + g.des + g.nc, 2, ''en_US''), 22, '' ''), ''|'')',
    '           AS registro',
    '    FROM g',
    '  UNION ALL',
    '  SELECT 1, '''', 0,',
    '         CONCAT(''|total||'', RPAD(''TOTAL DEL INFORME'', 50, '' ''),',
    '                ''|'', LPAD(FORMAT(SUM(g.fac), 2, ''en_US''), 22, '' ''),',
    '                ''|'', LPAD(FORMAT(SUM(g.des), 2, ''en_US''), 22, '' ''),',
    '                ''|'', LPAD(FORMAT(SUM(g.nc), 2, ''en_US''), 22, '' ''),',
    '                ''|'', LPAD(FORMAT(SUM(g.fac + g.des + g.nc), 2, ''en_US''), 22, '' ''), ''|'')',
    '    FROM g HAVING COUNT(*) > 0) r',
    ' ORDER BY r.parte, r.nombre, r.id');
  PREPARE s FROM @sql;
  EXECUTE s USING p_empresa, p_fecini, p_fecfin;
  DEALLOCATE PREPARE s;
END;
