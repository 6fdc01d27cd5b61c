-- The invoicing summary by payment form: one row per payment line of the
-- range's invoices and their notes (voucher types with com_fac, or notes
-- com_fac_tiponot 'C'/'D'), not voided; a voucher without payment lines
-- gives one row of a blank payment form. Each row carries its voucher's
-- figures: cab_tip, cab_num, cab_fec and fpg_fecchq ('yyyy/mm/dd', blank
-- without a date), cab_hor (hhmmss as a number), cab_nit, ter_nombre,
-- subtotal (the lines' values), descuento, iva, inc (the taxes the sale
-- recorded), rf, rv, rc (the customer's income, VAT and ICA withholdings:
-- the 'RF', 'RV', 'RC' lines of the sale's voucher), descuento2 (its
-- conditional discount, the voucher's 'DSC' line), icui (0: no sale records
-- that tax), cxc (the payment lines on credit, fpg_dias > 0), fpg_fpago,
-- fpg_valor, fpg_puc, puc_nom (the start year's chart), ter_pagare. A credit
-- note's figures are negative (the report takes their magnitudes). The rows of
-- one payment form are adjacent, and among them the rows of one voucher: by
-- payment form, voucher type, number and payment line. Arguments: company,
-- dates (the start date's year tables), voucher type, the customers'
-- condition (teskalf_ids_terceros), seller (0: any), zone (blank: any).
CREATE OR REPLACE PROCEDURE sp_reporte_ven_resumenfpago(
    IN p_empresa INT UNSIGNED, IN p_fecini VARCHAR(10), IN p_fecfin VARCHAR(10),
    IN p_tipo VARCHAR(5), IN p_clientes TEXT, IN p_vendedor BIGINT UNSIGNED, IN p_zona VARCHAR(5))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ids TEXT DEFAULT teskalf_ids_terceros(p_clientes);
  DECLARE v_anio INT DEFAULT teskalf_anio_informe(p_fecini, p_fecfin);
  SET @sql = CONCAT(
    'SELECT c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'') AS cab_fec,',
    '       IFNULL(DATE_FORMAT(p.fpg_fecchq, ''%Y/%m/%d''), '''') AS fpg_fecchq,',
    '       IFNULL(TIME_FORMAT(c.cab_hor, ''%H%i%s'') + 0, 0) AS cab_hor, c.cab_nit,',
    '       IFNULL(ter.TER_NOMBRE, '''') AS ter_nombre,',
    '       s.signo * IFNULL(v.subtotal, 0) AS subtotal, s.signo * IFNULL(v.descuento, 0) AS descuento,',
    '       s.signo * IFNULL(r.descuento2, 0) AS descuento2,',
    '       s.signo * IFNULL(i.iva, 0) AS iva, s.signo * IFNULL(i.inc, 0) AS inc,',
    '       0 AS icui, s.signo * IFNULL(r.rf, 0) AS rf, s.signo * IFNULL(r.rv, 0) AS rv,',
    '       s.signo * IFNULL(r.rc, 0) AS rc, s.signo * IFNULL(q.cxc, 0) AS cxc,',
    '       IFNULL(p.fpg_fpago, '''') AS fpg_fpago, s.signo * IFNULL(p.fpg_valor, 0) AS fpg_valor,',
    '       IFNULL(p.fpg_puc, '''') AS fpg_puc, IFNULL(a.puc_nom, '''') AS puc_nom,',
    '       IFNULL(ter.ter_pagare, '''') AS ter_pagare',
    '  FROM movinv_cab_', v_anio, ' c',
    '  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip',
    '   AND (t.com_fac = 1 OR t.com_fac_tiponot IN (''C'', ''D''))',
    '  JOIN (SELECT -1 AS signo, ''C'' AS nota UNION ALL SELECT 1, ''D'' UNION ALL SELECT 1, '''') s',
    '    ON s.nota = IF(t.com_fac_tiponot IN (''C'', ''D''), t.com_fac_tiponot, '''')',
    '  LEFT JOIN (SELECT w.cab_id, ROUND(SUM(w.ven_total), 2) AS subtotal,',
    '                    ROUND(SUM(w.ven_desc_val), 2) AS descuento',
    '               FROM movinv_ven_', v_anio, ' w GROUP BY w.cab_id) v ON v.cab_id = c.cab_id',
    '  LEFT JOIN (SELECT m.cab_id, ROUND(SUM(IF(m.imp_tipotot = ''IVA'', m.imp_valor, 0)), 2) AS iva,',
    '                    ROUND(SUM(IF(m.imp_tipotot = ''INC'', m.imp_valor, 0)), 2) AS inc',
    '               FROM movinv_imp_', v_anio, ' m GROUP BY m.cab_id) i ON i.cab_id = c.cab_id',
    '  LEFT JOIN (SELECT x.cab_id, SUM(IF(x.fpg_dias > 0, x.fpg_valor, 0)) AS cxc',
    '               FROM movinv_fpg_', v_anio, ' x GROUP BY x.cab_id) q ON q.cab_id = c.cab_id',
    '  LEFT JOIN (SELECT m.empresa, m.mov_origen_id AS cab_id,',
    '                    ABS(SUM(IF(d.lmov_tiplin = ''RF'', d.lmov_debito - d.lmov_credito, 0))) AS rf,',
    '                    ABS(SUM(IF(d.lmov_tiplin = ''RV'', d.lmov_debito - d.lmov_credito, 0))) AS rv,',
    '                    ABS(SUM(IF(d.lmov_tiplin = ''RC'', d.lmov_debito - d.lmov_credito, 0))) AS rc,',
    '                    ABS(SUM(IF(d.lmov_tiplin = ''DSC'', d.lmov_debito - d.lmov_credito, 0)))',
    '                      AS descuento2',
    '               FROM movctb_cab_', v_anio, ' m JOIN movctb_det_', v_anio, ' d ON d.mov_id = m.id',
    '              WHERE m.mov_origen IN (''ven'', ''lumb'') AND m.mov_estado <> ''Anulado''',
    '                AND d.lmov_tiplin IN (''RF'', ''RV'', ''RC'', ''DSC'')',
    '              GROUP BY m.empresa, m.mov_origen_id) r',
    '    ON r.empresa = c.empresa AND r.cab_id = c.cab_id',
    '  LEFT JOIN movinv_fpg_', v_anio, ' p ON p.cab_id = c.cab_id',
    '  LEFT JOIN mae_puc a ON a.empresa = c.empresa AND a.puc_ano = ? AND p.fpg_puc <> ''''',
    '                     AND a.puc_cod = RPAD(p.fpg_puc, 20, ''0'')',
    '  LEFT JOIN mae_terceros ter ON ter.TER_NIT = c.cab_nit',
    ' WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ? AND c.cab_estado <> ''Anulado''',
    '   AND (? = '''' OR c.cab_tip = ?) AND (? = 0 OR c.cab_ven = ?) AND (? = '''' OR c.cab_zon = ?)',
    '   AND (? IS NULL OR c.cab_nit IN (SELECT j.nit FROM JSON_TABLE(IFNULL(?, ''[]''), ''$[*]''',
    '                                  COLUMNS (nit DECIMAL(20,0) PATH ''$'')) j))',
    ' ORDER BY fpg_fpago, c.cab_tip, c.cab_num, c.cab_id, p.fpg_id');
  PREPARE s FROM @sql;
  EXECUTE s USING v_anio, p_empresa, p_fecini, p_fecfin, IFNULL(p_tipo, ''), p_tipo, p_vendedor,
    p_vendedor, IFNULL(p_zona, ''), p_zona, v_ids, v_ids;
  DEALLOCATE PREPARE s;
END;
