-- The inventory vouchers of a period with their lines, for the vouchers'
-- listing: per voucher a header row ('cab') and its line rows ('det'), all of
-- one voucher together, header first. The tables are the first date's year.
-- tmp_reg packs the pieces the listing cuts at "|" (a "|" inside a text is
-- written "/"): header: third party's id, name, branch, cost centre, project,
-- zone, comment, state, total; line: product, name, quantity, warehouse, unit
-- cost, discount, net total (the figures whole and unsigned, as printed).
--   p_suc, p_tip: a blank code does not restrict;
--   p_terceros: the program's condition on cab_nit (" and ( cab_nit = 5 or
--     cab_nit =  17)"); only its digit runs are taken, as ids, and it is never
--     run as text; blank: every third party.
CREATE OR REPLACE PROCEDURE sp_reporte_invdetalle(IN p_empresa INT UNSIGNED,
                                                  IN p_desde VARCHAR(10), IN p_hasta VARCHAR(10),
                                                  IN p_suc VARCHAR(5), IN p_tip VARCHAR(5),
                                                  IN p_terceros VARCHAR(500))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT fn_anio_informe_inv(p_desde, p_hasta);
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(p_hasta, '%Y/%m/%d');
  SET @idt_empresa = p_empresa, @idt_desde = v_desde, @idt_hasta = v_hasta,
      @idt_suc = RTRIM(IFNULL(p_suc, '')), @idt_tip = RTRIM(IFNULL(p_tip, '')),
      -- Each id without its leading zeros: 0012 is the third party 12.
      @idt_ids = REGEXP_REPLACE(
        TRIM(BOTH ',' FROM REGEXP_REPLACE(IFNULL(p_terceros, ''), '[^0-9]+', ',')),
        '(^|,)0+([0-9])', '\\1\\2');
  SET @idt_sql = REPLACE(CONCAT(
    'SELECT tmp_tip, tmp_com, tmp_num, tmp_fec, tmp_reg FROM (',
    'SELECT c.cab_tip, c.cab_num, c.cab_id, 0 AS parte, 0 AS det_id, ''cab'' AS tmp_tip, ',
    'c.cab_tip AS tmp_com, c.cab_num AS tmp_num, c.cab_fec AS tmp_fec, CONCAT_WS(''|'', ',
    'c.cab_nit, REPLACE(IFNULL(t.TER_NOMBRE, ''''), ''|'', ''/''), REPLACE(c.cab_suc, ''|'', ''/''), ',
    'REPLACE(c.cab_cen, ''|'', ''/''), REPLACE(c.cab_proy, ''|'', ''/''), ',
    'REPLACE(c.cab_zon, ''|'', ''/''), REPLACE(LEFT(IFNULL(c.cab_comenta, ''''), 100), ''|'', ''/''), ',
    'c.cab_estado, TRUNCATE(ABS(IFNULL(g.total, 0)), 0)) AS tmp_reg ',
    'FROM movinv_cab_YYYY c ',
    'JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip ',
    'LEFT JOIN mae_terceros t ON t.TER_NIT = c.cab_nit AND c.cab_nit <> 0 ',
    'LEFT JOIN (SELECT d.cab_id, SUM(d.det_total - d.det_desc_val) AS total ',
    'FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id ',
    'WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ? GROUP BY d.cab_id) g ON g.cab_id = c.cab_id ',
    'WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ? ',
    'AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1) ',
    'AND (? = '''' OR c.cab_suc = ?) AND (? = '''' OR c.cab_tip = ?) ',
    'AND (? = '''' OR FIND_IN_SET(c.cab_nit, ?) > 0) ',
    'UNION ALL ',
    'SELECT c.cab_tip, c.cab_num, c.cab_id, 1, d.det_id, ''det'', c.cab_tip, c.cab_num, c.cab_fec, ',
    'CONCAT_WS(''|'', REPLACE(d.det_cod, ''|'', ''/''), ',
    'REPLACE(IFNULL(p.art_nombre, ''''), ''|'', ''/''), TRUNCATE(ABS(d.det_cantidad), 0), d.det_bod, ',
    'TRUNCATE(ABS(d.det_cosuni), 0), TRUNCATE(ABS(d.det_desc_val), 0), ',
    'TRUNCATE(ABS(d.det_total - d.det_desc_val), 0)) ',
    'FROM movinv_cab_YYYY c JOIN movinv_det_YYYY d ON d.cab_id = c.cab_id ',
    'JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip ',
    'LEFT JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod ',
    'WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ? ',
    'AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1) ',
    'AND (? = '''' OR c.cab_suc = ?) AND (? = '''' OR c.cab_tip = ?) ',
    'AND (? = '''' OR FIND_IN_SET(c.cab_nit, ?) > 0) ',
    ') k ORDER BY cab_tip, cab_num, cab_id, parte, det_id'), 'YYYY', v_anio);
  PREPARE s FROM @idt_sql;
  EXECUTE s USING
    @idt_empresa, @idt_desde, @idt_hasta,
    @idt_empresa, @idt_desde, @idt_hasta, @idt_suc, @idt_suc, @idt_tip, @idt_tip, @idt_ids, @idt_ids,
    @idt_empresa, @idt_desde, @idt_hasta, @idt_suc, @idt_suc, @idt_tip, @idt_tip, @idt_ids, @idt_ids;
  DEALLOCATE PREPARE s;
END;
