-- The production report's records (template VENPROD1): per product of the
-- range's pending order lines (voucher types with com_pedc, not voided, a
-- line whose legalised quantity is below its quantity) one "|detalle|" with
-- code (20), name (50), unit (5), ordered, delivered and pending quantities
-- (ZZZ,ZZZ,ZZ9.99), a "|familia|" with code (20) and name (50) before each
-- family's products; in family, then code order. Arguments: company, dates
-- 'yyyy/mm/dd' (the start date's year tables), the customers' condition
-- (teskalf_ids_terceros; blank: every customer), seller (0: any), voucher
-- type, branch, family, group, subgroup and product (blank: any). Reads only.
CREATE OR REPLACE PROCEDURE sp_reporte_ped_logistica2(
    IN p_empresa INT UNSIGNED, IN p_fecini VARCHAR(10), IN p_fecfin VARCHAR(10),
    IN p_clientes TEXT, IN p_vendedor BIGINT UNSIGNED, IN p_tipo VARCHAR(5), IN p_suc VARCHAR(5),
    IN p_fam VARCHAR(20), IN p_gru VARCHAR(20), IN p_sub VARCHAR(20), IN p_prod VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ids TEXT DEFAULT teskalf_ids_terceros(p_clientes);
  DECLARE v_anio INT DEFAULT teskalf_anio_informe(p_fecini, p_fecfin);
  SET @sql = CONCAT(
    'WITH p AS (',
    ' SELECT d.det_cod AS cod, SUM(ABS(d.det_cantidad)) AS pedida,',
    '        SUM(ABS(d.det_cantidad_leg)) AS entregada',
    '   FROM movinv_cab_', v_anio, ' c',
    '   JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip',
    '                          AND t.com_pedc = 1',
    '   JOIN movinv_det_', v_anio, ' d ON d.cab_id = c.cab_id',
    '   LEFT JOIN mae_productos a ON a.empresa = c.empresa AND a.art_codigo = d.det_cod',
    '  WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ? AND c.cab_estado <> ''Anulado''',
    '    AND ABS(d.det_cantidad) > ABS(d.det_cantidad_leg)',
    '    AND (? = 0 OR c.cab_ven = ?) AND (? = '''' OR c.cab_tip = ?)',
    '    AND (? = '''' OR c.cab_suc = ?) AND (? = '''' OR a.art_fam = ?)',
    '    AND (? = '''' OR a.art_gru = ?) AND (? = '''' OR a.art_sub = ?)',
    '    AND (? = '''' OR d.det_cod = ?)',
    '    AND (? IS NULL OR c.cab_nit IN (SELECT j.nit FROM JSON_TABLE(IFNULL(?, ''[]''), ''$[*]''',
    '                                   COLUMNS (nit DECIMAL(20,0) PATH ''$'')) j))',
    '  GROUP BY d.det_cod),',
    ' q AS (',
    ' SELECT IFNULL(a.art_fam, '''') AS fam, p.cod, IFNULL(a.art_nombre, '''') AS nom,',
    '        IFNULL(a.art_presentacion, '''') AS uni, p.pedida, p.entregada',
    '   FROM p LEFT JOIN mae_productos a ON a.empresa = ? AND a.art_codigo = p.cod)',
    'SELECT registro FROM (',
    ' SELECT q.fam, 0 AS parte, '''' AS cod,',
    '        CONCAT(''|familia|'', RPAD(q.fam, 20, '' ''), ''|'',',
    '               RPAD(IFNULL(MAX(f.nombre), ''''), 50, '' ''), ''|'') AS registro',
    '   FROM q LEFT JOIN mae_prod_fam f ON f.empresa = ? AND f.cod = q.fam',
    '  GROUP BY q.fam',
    ' UNION ALL',
    ' SELECT q.fam, 1, q.cod,',
    '        CONCAT(''|detalle|'', RPAD(q.cod, 20, '' ''), ''|'', RPAD(q.nom, 50, '' ''), ''|'',',
    '               RPAD(q.uni, 5, '' ''), ''|'',',
    '               LPAD(FORMAT(MOD(TRUNCATE(q.pedida, 2), 1000000000), 2, ''en_US''), 14, '' ''), ''|'',',
    '               LPAD(FORMAT(MOD(TRUNCATE(q.entregada, 2), 1000000000), 2, ''en_US''), 14, '' ''), ''|'',',
    '               LPAD(FORMAT(MOD(TRUNCATE(q.pedida - q.entregada, 2), 1000000000), 2, ''en_US''),',
    '                    14, '' ''), ''|'')',
    '   FROM q) r',
    ' ORDER BY r.fam, r.parte, r.cod');
  PREPARE s FROM @sql;
  EXECUTE s USING p_empresa, p_fecini, p_fecfin, p_vendedor, p_vendedor, IFNULL(p_tipo, ''), p_tipo,
    IFNULL(p_suc, ''), p_suc, IFNULL(p_fam, ''), p_fam, IFNULL(p_gru, ''), p_gru,
    IFNULL(p_sub, ''), p_sub, IFNULL(p_prod, ''), p_prod, v_ids, v_ids, p_empresa, p_empresa;
  DEALLOCATE PREPARE s;
END;
