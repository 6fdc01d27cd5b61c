-- Sales vouchers with their product lines: quotations, orders, delivery
-- notes, invoices and notes of the range (com_cot, com_pedc, com_rem, com_fac
-- or com_fac_tiponot), any state. Columns tmp_tip ('cab' a voucher's heading
-- row, 'det' a line), tmp_com, tmp_num, tmp_fec ('yyyy/mm/dd') and tmp_reg,
-- the row's values joined by "¬", every field on every row:
--   heading (11): customer id, name, branch, cost centre, project, zone,
--     comment, state, voucher amount, seller id, seller name;
--   line (12): product code, name, unit value, warehouse, quantity,
--     delivered quantity, discount, VAT, line value, base, consumption tax,
--     line total;
--   with p_formato 'E' only line rows, each of 26 fields: heading 1-8, the
--     seller id, code, name, unit value, warehouse, quantity, delivered,
--     discount, VAT, line value, base, the seller's name, voucher type,
--     number and date, consumption tax, line total, voucher amount.
-- Amounts with two decimals, a credit note's negative. The rows of one
-- voucher are adjacent, its heading first: in date, type, number and line
-- order. Arguments: company, dates (the start date's year tables), seller
-- (0: any), branch, zone, voucher type (blank: any), the customers'
-- condition (teskalf_ids_terceros), layout ('E' exportable).
CREATE OR REPLACE PROCEDURE sp_reporte_vendetalle(
    IN p_empresa INT UNSIGNED, IN p_fecini VARCHAR(10), IN p_fecfin VARCHAR(10),
    IN p_vendedor BIGINT UNSIGNED, IN p_suc VARCHAR(5), IN p_zona VARCHAR(5), IN p_tipo VARCHAR(5),
    IN p_clientes TEXT, IN p_formato VARCHAR(1))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ids TEXT DEFAULT teskalf_ids_terceros(p_clientes);
  DECLARE v_exporta INT DEFAULT IF(UPPER(TRIM(IFNULL(p_formato, ''))) = 'E', 1, 0);
  DECLARE v_anio INT DEFAULT teskalf_anio_informe(p_fecini, p_fecfin);
  SET @sql = CONCAT(
    'WITH c AS (',
    ' SELECT c.cab_id, c.cab_tip, c.cab_num, c.cab_fec, IF(t.com_fac_tiponot = ''C'', -1, 1) AS sg,',
    '        CONCAT_WS(''¬'', c.cab_nit, IFNULL(cli.TER_NOMBRE, ''''), IFNULL(c.cab_suc, ''''),',
    '                  IFNULL(c.cab_cen, ''''), IFNULL(c.cab_proy, ''''), IFNULL(c.cab_zon, ''''),',
    '                  LEFT(REPLACE(IFNULL(c.cab_comenta, ''''), ''¬'', '' ''), 500),',
    '                  c.cab_estado) AS cabeza,',
    '        c.cab_ven, IFNULL(ven.TER_NOMBRE, '''') AS nomven',
    '   FROM movinv_cab_', v_anio, ' c',
    '   JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip',
    '    AND (t.com_cot = 1 OR t.com_pedc = 1 OR t.com_rem = 1 OR t.com_fac = 1',
    '         OR t.com_fac_tiponot IN (''C'', ''D''))',
    '   LEFT JOIN mae_terceros cli ON cli.TER_NIT = c.cab_nit',
    '   LEFT JOIN mae_terceros ven ON ven.TER_NIT = c.cab_ven AND c.cab_ven <> 0',
    '  WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ?',
    '    AND (? = 0 OR c.cab_ven = ?) AND (? = '''' OR c.cab_suc = ?) AND (? = '''' OR c.cab_zon = ?)',
    '    AND (? = '''' OR c.cab_tip = ?)',
    '    AND (? IS NULL OR c.cab_nit IN (SELECT j.nit FROM JSON_TABLE(IFNULL(?, ''[]''), ''$[*]''',
    '                                   COLUMNS (nit DECIMAL(20,0) PATH ''$'')) j))),',
    ' l AS (',
    ' SELECT d.cab_id, d.det_id, d.det_cod, IFNULL(a.art_nombre, '''') AS nom, d.det_bod,',
    '        ABS(d.det_cantidad) AS can, ABS(d.det_cantidad_leg) AS leg,',
    '        c.sg * IFNULL(w.ven_valuni, 0) AS vru, c.sg * IFNULL(w.ven_desc_val, 0) AS dsc,',
    '        c.sg * IFNULL(w.ven_iva_val, 0) AS iva, c.sg * IFNULL(w.ven_total, 0) AS vrt,',
    '        c.sg * IFNULL(w.ven_baseimp, 0) AS base,',
    '        c.sg * ROUND(IFNULL(w.ven_baseimp, 0) * d.det_porico / 100, 2) AS ico',
    '   FROM c JOIN movinv_det_', v_anio, ' d ON d.cab_id = c.cab_id',
    '   LEFT JOIN movinv_ven_', v_anio, ' w ON w.cab_id = d.cab_id AND w.det_id = d.det_id',
    '   LEFT JOIN mae_productos a ON a.empresa = ? AND a.art_codigo = d.det_cod),',
    ' m AS (SELECT l.*, l.vrt - l.dsc + l.iva + l.ico AS tot FROM l),',
    ' v AS (SELECT m.cab_id, SUM(m.tot) AS monto FROM m GROUP BY m.cab_id),',
    ' k AS (SELECT c.*, CAST(IFNULL(v.monto, 0) AS DECIMAL(18,2)) AS monto',
    '         FROM c LEFT JOIN v ON v.cab_id = c.cab_id)',
    'SELECT tmp_tip, tmp_com, tmp_num, tmp_fec, tmp_reg FROM (',
    ' SELECT k.cab_fec, k.cab_id, 0 AS det_id, ''cab'' AS tmp_tip, k.cab_tip AS tmp_com,',
    '        k.cab_num AS tmp_num, DATE_FORMAT(k.cab_fec, ''%Y/%m/%d'') AS tmp_fec,',
    '        CONCAT_WS(''¬'', k.cabeza, k.monto, k.cab_ven, k.nomven) AS tmp_reg',
    '   FROM k WHERE ? = 0',
    ' UNION ALL',
    ' SELECT k.cab_fec, k.cab_id, m.det_id, ''det'', k.cab_tip, k.cab_num,',
    '        DATE_FORMAT(k.cab_fec, ''%Y/%m/%d''),',
    '        IF(? = 0,',
    '           CONCAT_WS(''¬'', m.det_cod, m.nom, CAST(m.vru AS DECIMAL(18,2)), m.det_bod, m.can,',
    '                     m.leg, CAST(m.dsc AS DECIMAL(18,2)), CAST(m.iva AS DECIMAL(18,2)),',
    '                     CAST(m.vrt AS DECIMAL(18,2)), CAST(m.base AS DECIMAL(18,2)),',
    '                     CAST(m.ico AS DECIMAL(18,2)), CAST(m.tot AS DECIMAL(18,2))),',
    '           CONCAT_WS(''¬'', k.cabeza, k.cab_ven, m.det_cod, m.nom,',
    '                     CAST(m.vru AS DECIMAL(18,2)), m.det_bod, m.can, m.leg,',
    '                     CAST(m.dsc AS DECIMAL(18,2)), CAST(m.iva AS DECIMAL(18,2)),',
    '                     CAST(m.vrt AS DECIMAL(18,2)), CAST(m.base AS DECIMAL(18,2)), k.nomven,',
    '                     k.cab_tip, k.cab_num, DATE_FORMAT(k.cab_fec, ''%Y/%m/%d''),',
    '                     CAST(m.ico AS DECIMAL(18,2)), CAST(m.tot AS DECIMAL(18,2)), k.monto))',
    '   FROM k JOIN m ON m.cab_id = k.cab_id) r',
    ' ORDER BY r.cab_fec, r.tmp_com, r.tmp_num, r.cab_id, r.det_id');
  PREPARE s FROM @sql;
  EXECUTE s USING p_empresa, p_fecini, p_fecfin, p_vendedor, p_vendedor, IFNULL(p_suc, ''), p_suc,
    IFNULL(p_zona, ''), p_zona, IFNULL(p_tipo, ''), p_tipo, v_ids, v_ids, p_empresa, v_exporta,
    v_exporta;
  DEALLOCATE PREPARE s;
END;
