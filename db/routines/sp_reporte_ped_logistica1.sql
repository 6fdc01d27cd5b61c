-- The dispatch and delivery report's records (template VENLOGI1): per
-- pending order line of the range (voucher types with com_pedc, not voided,
-- the legalised quantity below the quantity) one "|detalle|" with the
-- order's type (5), number (18) and date (10), the customer's id (20) and
-- name (50), the delivery date (10), address (100) and city (50), the
-- product's code (20) and name (50) and the pending quantity
-- (ZZZ,ZZZ,ZZ9.99); in delivery date, order and line order; `comenta` the
-- order's comment. The delivery data are those of the order's first dated
-- delivery row, else of its first; without a delivery date, the order's.
-- Arguments as sp_reporte_ped_logistica2's. Reads only.
CREATE OR REPLACE PROCEDURE sp_reporte_ped_logistica1(
    IN p_empresa INT UNSIGNED, IN p_fecini VARCHAR(10), IN p_fecfin VARCHAR(10),
    IN p_clientes TEXT, IN p_vendedor BIGINT UNSIGNED, IN p_tipo VARCHAR(5), IN p_suc VARCHAR(5),
    IN p_fam VARCHAR(20), IN p_gru VARCHAR(20), IN p_sub VARCHAR(20), IN p_prod VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ids TEXT DEFAULT teskalf_ids_terceros(p_clientes);
  DECLARE v_anio INT DEFAULT teskalf_anio_informe(p_fecini, p_fecfin);
  SET @sql = CONCAT(
    'SELECT registro, comenta FROM (',
    ' SELECT c.cab_id, d.det_id, c.cab_tip, c.cab_num,',
    '        IFNULL(NULLIF(e.ena_fec, ''''), DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'')) AS entrega,',
    '        CONCAT(''|detalle|'', RPAD(c.cab_tip, 5, '' ''), ''|'', RPAD(c.cab_num, 18, '' ''), ''|'',',
    '               DATE_FORMAT(c.cab_fec, ''%Y/%m/%d''), ''|'', LPAD(c.cab_nit, 20, '' ''), ''|'',',
    '               RPAD(IFNULL(cli.TER_NOMBRE, ''''), 50, '' ''), ''|'',',
    '               RPAD(IFNULL(NULLIF(e.ena_fec, ''''), DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'')), 10, '' ''),',
    '               ''|'', RPAD(IFNULL(e.ena_dir, ''''), 100, '' ''), ''|'',',
    '               RPAD(IFNULL(e.ena_ciu, ''''), 50, '' ''), ''|'',',
    '               RPAD(d.det_cod, 20, '' ''), ''|'', RPAD(IFNULL(a.art_nombre, ''''), 50, '' ''), ''|'',',
    '               LPAD(FORMAT(MOD(TRUNCATE(ABS(d.det_cantidad) - ABS(d.det_cantidad_leg), 2),',
    '                               1000000000), 2, ''en_US''), 14, '' ''), ''|'') AS registro,',
    '        IFNULL(c.cab_comenta, '''') AS comenta',
    '   FROM movinv_cab_', v_anio, ' c',
    '   JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip AND t.com_pedc = 1',
    '   LEFT JOIN (SELECT z.cab_id,',
    '                     IFNULL(MIN(IF(z.ena_fec <> '''', z.ena_id, NULL)), MIN(z.ena_id)) AS ena_id',
    '                FROM movinv_ent_', v_anio, ' z GROUP BY z.cab_id) k ON k.cab_id = c.cab_id',
    '   LEFT JOIN movinv_ent_', v_anio, ' e ON e.ena_id = k.ena_id',
    '   JOIN movinv_det_', v_anio, ' d ON d.cab_id = c.cab_id',
    '   LEFT JOIN mae_productos a ON a.empresa = c.empresa AND a.art_codigo = d.det_cod',
    '   LEFT JOIN mae_terceros cli ON cli.TER_NIT = c.cab_nit',
    '  WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ? AND c.cab_estado <> ''Anulado''',
    '    AND ABS(d.det_cantidad) > ABS(d.det_cantidad_leg)',
    '    AND (? = 0 OR c.cab_ven = ?) AND (? = '''' OR c.cab_tip = ?)',
    '    AND (? = '''' OR c.cab_suc = ?) AND (? = '''' OR a.art_fam = ?)',
    '    AND (? = '''' OR a.art_gru = ?) AND (? = '''' OR a.art_sub = ?)',
    '    AND (? = '''' OR d.det_cod = ?)',
    '    AND (? IS NULL OR c.cab_nit IN (SELECT j.nit FROM JSON_TABLE(IFNULL(?, ''[]''), ''$[*]''',
    '                                   COLUMNS (nit DECIMAL(20,0) PATH ''$'')) j))) r',
    ' ORDER BY r.entrega, r.cab_tip, r.cab_num, r.cab_id, r.det_id');
  PREPARE s FROM @sql;
  EXECUTE s USING p_empresa, p_fecini, p_fecfin, p_vendedor, p_vendedor, IFNULL(p_tipo, ''), p_tipo,
    IFNULL(p_suc, ''), p_suc, IFNULL(p_fam, ''), p_fam, IFNULL(p_gru, ''), p_gru,
    IFNULL(p_sub, ''), p_sub, IFNULL(p_prod, ''), p_prod, v_ids, v_ids;
  DEALLOCATE PREPARE s;
END;
