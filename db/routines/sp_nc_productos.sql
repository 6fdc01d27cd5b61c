-- The lines of invoice p_cab_id (year p_anio) a credit note may still
-- return: one row per lot, per serial, or per line without them, with the
-- invoice's header repeated on each. lot_cantidad is what the unit invoiced
-- less what the credit notes returned of it, as the unit keeps it
-- (sp_kernel_marcar_devuelto); rows with nothing left are left out. ven_total and
-- det_total are the line's sale and cost for that quantity; cta_iva is the VAT
-- code's returns account, else its general one (the travel note: the returns
-- account alone, blank when the code has none); the travel columns
-- (det_mandante, det_stock_*) as the line holds them. A last row without
-- product carries the invoice's conditional discount (its voucher's 'DSC'
-- lines) as a negative ven_total. With p_neto 1 (the travel note) the sale
-- is net of the line's discount (ven_valuni and ven_total), a line without
-- lot dates from the invoice, and no discount row is added: the invoice's
-- lines of negative net value carry it.
CREATE OR REPLACE PROCEDURE sp_nc_lineas_nota(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                              IN p_cab_id INT UNSIGNED, IN p_neto TINYINT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_resta TEXT DEFAULT CONCAT(
    'IF(l.lot_id IS NOT NULL, ABS(l.lot_cantidad) - l.lot_cant_dev,',
    ' IF(s.ser_id IS NOT NULL, 1 - s.ser_cant_dev, ABS(d.det_cantidad) - d.det_cant_dev))');
  IF p_anio IS NULL OR p_anio < 1000 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET @nc_emp = p_empresa, @nc_cab = p_cab_id;
  SET @nc_sql = REPLACE(REPLACE(REPLACE(REPLACE(CONCAT(
    'SELECT IFNULL(m.com_fac_liqret, 0) AS com_fac_liqret, c.cab_nit_suc, c.cab_suc,',
    '   c.cab_cen, c.cab_proy, c.cab_zon, c.cab_ven, d.det_cod, d.det_inv, d.det_ser,',
    '   d.det_lot, RESTA AS lot_cantidad, d.det_bod,',
    '   IF(NETO, IFNULL(VENTA / NULLIF(ABS(d.det_cantidad), 0), 0),',
    '     IFNULL(v.ven_valuni, 0)) AS ven_valuni,',
    '   IFNULL(TRUNCATE(VENTA * RESTA / NULLIF(ABS(d.det_cantidad), 0), 2),',
    '     IFNULL(VENTA, 0)) AS ven_total,',
    '   d.det_codiva, ABS(d.det_poriva) AS det_poriva, d.det_inciva,',
    '   IF(NETO, IFNULL(i.puc_dev, ''''),',
    '     IFNULL(NULLIF(i.puc_dev, ''''), IFNULL(i.puc_gen, ''''))) AS cta_iva,',
    '   IFNULL(l.lot_lote, '''') AS lot_lote,',
    '   IFNULL(DATE_FORMAT(IF(NETO, IFNULL(l.lot_fecven, c.cab_fec), l.lot_fecven),',
    '     ''%Y/%m/%d''), '''') AS lot_fecven,',
    '   ABS(d.det_cosuni) AS det_cosuni,',
    '   IFNULL(TRUNCATE(ABS(d.det_total) * RESTA / NULLIF(ABS(d.det_cantidad), 0), 2),',
    '     ABS(d.det_total)) AS det_total,',
    '   IFNULL(s.ser_serie, '''') AS ser_serie, IFNULL(s.ser_marca, '''') AS ser_marca,',
    '   IFNULL(s.ser_motor, '''') AS ser_motor, IFNULL(s.ser_chasis, '''') AS ser_chasis,',
    '   IFNULL(s.ser_color, '''') AS ser_color, IFNULL(s.ser_anof, 0) AS ser_anof,',
    '   IFNULL(s.ser_anom, 0) AS ser_anom, d.det_mandante, d.det_stock_id, d.det_stock_iata,',
    '   d.det_stock_serie, d.det_stock_num, 0 AS orden, d.det_id,',
    '   IFNULL(l.lot_id, IFNULL(s.ser_id, 0)) AS sub',
    '  FROM movinv_cab_YYYY c LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa',
    '   AND m.com_cod = c.cab_tip',
    '  JOIN movinv_det_YYYY d ON d.cab_id = c.cab_id',
    '  LEFT JOIN movinv_ven_YYYY v ON v.cab_id = d.cab_id AND v.det_id = d.det_id',
    '  LEFT JOIN movinv_lot_YYYY l ON l.cab_id = d.cab_id AND l.det_id = d.det_id',
    '  LEFT JOIN movinv_ser_YYYY s ON s.cab_id = d.cab_id AND s.det_id = d.det_id',
    '   AND l.lot_id IS NULL',
    '  LEFT JOIN mae_iva i ON i.empresa = c.empresa AND i.cod = d.det_codiva',
    ' WHERE c.empresa = ? AND c.cab_id = ? AND RESTA > 0',
    ' UNION ALL',
    ' SELECT IFNULL(m.com_fac_liqret, 0), c.cab_nit_suc, c.cab_suc, c.cab_cen, c.cab_proy,',
    '   c.cab_zon, c.cab_ven, '''', 0, 0, 0, 0, 0, 0, -SUM(md.lmov_debito - md.lmov_credito),',
    '   '''', 0, 0, '''', '''', '''', 0, 0, '''', '''', '''', '''', '''', 0, 0,',
    '   0, 0, '''', '''', '''', 1, 0, 0',
    '  FROM movinv_cab_YYYY c LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa',
    '   AND m.com_cod = c.cab_tip',
    '  JOIN movctb_cab_YYYY mc ON mc.empresa = c.empresa AND mc.mov_origen IN (''ven'', ''lumb'')',
    '   AND mc.mov_origen_id = c.cab_id',
    '  JOIN movctb_det_YYYY md ON md.mov_id = mc.id AND md.lmov_tiplin = ''DSC''',
    ' WHERE c.empresa = ? AND c.cab_id = ? AND NOT NETO',
    ' GROUP BY c.cab_id HAVING SUM(md.lmov_debito - md.lmov_credito) > 0',
    ' ORDER BY orden, det_id, sub'), 'RESTA', v_resta), 'YYYY', p_anio),
    'VENTA', 'IF(NETO, v.ven_total - IFNULL(v.ven_desc_val, 0), v.ven_total)'),
    'NETO', IF(IFNULL(p_neto, 0) = 1, 'TRUE', 'FALSE'));
  PREPARE nc_st FROM @nc_sql;
  EXECUTE nc_st USING @nc_emp, @nc_cab, @nc_emp, @nc_cab;
  DEALLOCATE PREPARE nc_st;
END;

-- The sales note's lines of an invoice: its company, year and id.
CREATE OR REPLACE PROCEDURE sp_nc_productos(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                            IN p_cab_id INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_nc_lineas_nota(p_empresa, p_anio, p_cab_id, 0);
END;
