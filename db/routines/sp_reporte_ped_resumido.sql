-- The order summary (template VENPEDRES): one row per order of the range
-- (voucher types with com_pedc) with tmp_tip, tmp_num, tmp_fec and
-- tmp_fecent ('yyyy/mm/dd'; the delivery date of its first dated delivery
-- row, else its own), tmp_est (its state), tmp_rem (its delivery note, type
-- and number), tmp_fac (its invoice), tmp_nitcli, tmp_nomcli, tmp_nitven,
-- tmp_nomven, tmp_ena_emp (the company of its first delivery row) and its
-- figures from its sale rows: tmp_subtot (the bases), tmp_valiva,
-- tmp_valico (the base at the consumption tax's rate) and tmp_totped (their
-- sum), signed; in date, type and number order. The state (lower case):
-- blank or 'todos' every order, 'sin despachar, sin facturar' the active
-- ones without delivery note or invoice, 'despachados sin facturar' with a
-- delivery note and no invoice, 'facturados' with an invoice (voided orders
-- left out of these three), 'anulados' the voided ones. Arguments: company,
-- dates (the start date's year tables), the customers' condition
-- (teskalf_ids_terceros), seller (0: any), voucher type (blank: any), state.
CREATE OR REPLACE PROCEDURE sp_reporte_ped_resumido(
    IN p_empresa INT UNSIGNED, IN p_fecini VARCHAR(10), IN p_fecfin VARCHAR(10),
    IN p_clientes TEXT, IN p_vendedor BIGINT UNSIGNED, IN p_tipo VARCHAR(5),
    IN p_estado VARCHAR(30))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ids TEXT DEFAULT teskalf_ids_terceros(p_clientes);
  DECLARE v_estado VARCHAR(30) DEFAULT LOWER(TRIM(IFNULL(p_estado, '')));
  DECLARE v_anio INT DEFAULT teskalf_anio_informe(p_fecini, p_fecfin);
  SET @sql = CONCAT(
    'SELECT c.cab_tip AS tmp_tip, c.cab_num AS tmp_num,',
    '       DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'') AS tmp_fec,',
    '       IFNULL(NULLIF(e.ena_fec, ''''), DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'')) AS tmp_fecent,',
    '       c.cab_estado AS tmp_est, TRIM(CONCAT(c.cab_ctrl_doc, '' '', c.cab_ctrl_num)) AS tmp_rem,',
    '       c.cab_num_fac AS tmp_fac, c.cab_nit AS tmp_nitcli,',
    '       IFNULL(cli.TER_NOMBRE, '''') AS tmp_nomcli, c.cab_ven AS tmp_nitven,',
    '       IFNULL(ven.TER_NOMBRE, '''') AS tmp_nomven, IFNULL(e.ena_emp, '''') AS tmp_ena_emp,',
    '       IFNULL(v.subtot, 0) AS tmp_subtot, IFNULL(v.iva, 0) AS tmp_valiva,',
    '       IFNULL(v.ico, 0) AS tmp_valico,',
    '       IFNULL(v.subtot, 0) + IFNULL(v.iva, 0) + IFNULL(v.ico, 0) AS tmp_totped',
    '  FROM movinv_cab_', v_anio, ' c',
    '  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip AND t.com_pedc = 1',
    '  LEFT JOIN (SELECT z.cab_id,',
    '                    IFNULL(MIN(IF(z.ena_fec <> '''', z.ena_id, NULL)), MIN(z.ena_id)) AS ena_id',
    '               FROM movinv_ent_', v_anio, ' z GROUP BY z.cab_id) k ON k.cab_id = c.cab_id',
    '  LEFT JOIN movinv_ent_', v_anio, ' e ON e.ena_id = k.ena_id',
    '  LEFT JOIN (SELECT d.cab_id, ROUND(SUM(w.ven_baseimp), 2) AS subtot,',
    '                    SUM(w.ven_iva_val) AS iva,',
    '                    ROUND(SUM(w.ven_baseimp * d.det_porico / 100), 2) AS ico',
    '               FROM movinv_det_', v_anio, ' d',
    '               JOIN movinv_ven_', v_anio, ' w ON w.cab_id = d.cab_id AND w.det_id = d.det_id',
    '              GROUP BY d.cab_id) v ON v.cab_id = c.cab_id',
    '  LEFT JOIN mae_terceros cli ON cli.TER_NIT = c.cab_nit',
    '  LEFT JOIN mae_terceros ven ON ven.TER_NIT = c.cab_ven AND c.cab_ven <> 0',
    ' WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ?',
    '   AND (? = 0 OR c.cab_ven = ?) AND (? = '''' OR c.cab_tip = ?)',
    '   AND (? IS NULL OR c.cab_nit IN (SELECT j.nit FROM JSON_TABLE(IFNULL(?, ''[]''), ''$[*]''',
    '                                  COLUMNS (nit DECIMAL(20,0) PATH ''$'')) j))',
    CASE v_estado
      WHEN 'sin despachar, sin facturar' THEN
        ' AND c.cab_estado <> ''Anulado'' AND c.cab_ctrl_num = '''' AND c.cab_num_fac = '''''
      WHEN 'despachados sin facturar' THEN
        ' AND c.cab_estado <> ''Anulado'' AND c.cab_ctrl_num <> '''' AND c.cab_num_fac = '''''
      WHEN 'facturados' THEN ' AND c.cab_estado <> ''Anulado'' AND c.cab_num_fac <> '''''
      WHEN 'anulados' THEN ' AND c.cab_estado = ''Anulado'''
      ELSE ''
    END,
    ' ORDER BY c.cab_fec, c.cab_tip, c.cab_num, c.cab_id');
  PREPARE s FROM @sql;
  EXECUTE s USING p_empresa, p_fecini, p_fecfin, p_vendedor, p_vendedor, IFNULL(p_tipo, ''), p_tipo,
    v_ids, v_ids;
  DEALLOCATE PREPARE s;
END;
