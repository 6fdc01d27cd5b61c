-- The profit per sales voucher: one row per invoice or note of the range
-- (voucher types with com_fac, or notes com_fac_tiponot 'C'/'D'), not voided:
-- tmp_com, tmp_num, tmp_fec ('yyyy/mm/dd'), tmp_nit_cli, tmp_nom_cli,
-- tmp_nit_ven, tmp_nom_ven, tmp_valor (the lines' values), tmp_descuento,
-- tmp_costo (the lines' cost), tmp_utilidad (value less discount less
-- cost) and tmp_margen (the profit over the net value, in percent, 0 for a
-- zero net value); a credit note's figures negative. In date, type and
-- number order. Arguments: company, dates (the start date's year tables),
-- seller (0: any), zone, voucher type (blank: any), the customers'
-- condition (over lmov_ter; teskalf_ids_terceros).
CREATE OR REPLACE PROCEDURE sp_reporte_venutilcom(
    IN p_empresa INT UNSIGNED, IN p_fecini VARCHAR(10), IN p_fecfin VARCHAR(10),
    IN p_vendedor BIGINT UNSIGNED, IN p_zona VARCHAR(5), IN p_tipo VARCHAR(5), IN p_clientes TEXT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ids TEXT DEFAULT teskalf_ids_terceros(p_clientes);
  DECLARE v_anio INT DEFAULT teskalf_anio_informe(p_fecini, p_fecfin);
  SET @sql = CONCAT(
    'SELECT r.*, r.tmp_valor - r.tmp_descuento - r.tmp_costo AS tmp_utilidad,',
    '       IF(r.tmp_valor - r.tmp_descuento = 0, 0,',
    '          ROUND((r.tmp_valor - r.tmp_descuento - r.tmp_costo) * 100',
    '                / (r.tmp_valor - r.tmp_descuento), 2)) AS tmp_margen',
    '  FROM (',
    ' SELECT c.cab_tip AS tmp_com, c.cab_num AS tmp_num,',
    '        DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'') AS tmp_fec, c.cab_nit AS tmp_nit_cli,',
    '        IFNULL(cli.TER_NOMBRE, '''') AS tmp_nom_cli, c.cab_ven AS tmp_nit_ven,',
    '        IFNULL(ven.TER_NOMBRE, '''') AS tmp_nom_ven,',
    '        IF(t.com_fac_tiponot = ''C'', -1, 1) * IFNULL(v.valor, 0) AS tmp_valor,',
    '        IF(t.com_fac_tiponot = ''C'', -1, 1) * IFNULL(v.descuento, 0) AS tmp_descuento,',
    '        IF(t.com_fac_tiponot = ''C'', -1, 1) * IFNULL(k.costo, 0) AS tmp_costo,',
    '        c.cab_fec, c.cab_id',
    '   FROM movinv_cab_', v_anio, ' c',
    '   JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip',
    '    AND (t.com_fac = 1 OR t.com_fac_tiponot IN (''C'', ''D''))',
    '   LEFT JOIN (SELECT w.cab_id, ROUND(SUM(w.ven_total), 2) AS valor,',
    '                     ROUND(SUM(w.ven_desc_val), 2) AS descuento',
    '                FROM movinv_ven_', v_anio, ' w GROUP BY w.cab_id) v ON v.cab_id = c.cab_id',
    '   LEFT JOIN (SELECT d.cab_id, ROUND(ABS(SUM(d.det_cantidad * d.det_cosuni)), 2) AS costo',
    '                FROM movinv_det_', v_anio, ' d GROUP BY d.cab_id) k ON k.cab_id = c.cab_id',
    '   LEFT JOIN mae_terceros cli ON cli.TER_NIT = c.cab_nit',
    '   LEFT JOIN mae_terceros ven ON ven.TER_NIT = c.cab_ven AND c.cab_ven <> 0',
    '  WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ? AND c.cab_estado <> ''Anulado''',
    '    AND (? = 0 OR c.cab_ven = ?) AND (? = '''' OR c.cab_zon = ?) AND (? = '''' OR c.cab_tip = ?)',
    '    AND (? IS NULL OR c.cab_nit IN (SELECT j.nit FROM JSON_TABLE(IFNULL(?, ''[]''), ''$[*]''',
    '                                   COLUMNS (nit DECIMAL(20,0) PATH ''$'')) j))) r',
    ' ORDER BY r.cab_fec, r.tmp_com, r.tmp_num, r.cab_id');
  PREPARE s FROM @sql;
  EXECUTE s USING p_empresa, p_fecini, p_fecfin, p_vendedor, p_vendedor, IFNULL(p_zona, ''), p_zona,
    IFNULL(p_tipo, ''), p_tipo, v_ids, v_ids;
  DEALLOCATE PREPARE s;
END;
