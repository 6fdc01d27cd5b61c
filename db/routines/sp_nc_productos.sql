-- The lines of invoice p_cab_id (year p_anio) a credit note may still
-- return: one row per lot, per serial, or per line without them
-- (teskalfnc_piezas), with the invoice's header repeated on each. lot_cantidad
-- is what the unit invoiced less what the credit notes against the invoice
-- that are not voided returned of the same product, warehouse, lot and serial,
-- taken from the invoice's first rows on; rows with nothing left are left out.
-- ven_total and det_total are the line's sale and cost for that quantity;
-- cta_iva is the VAT code's returns account, else its general one. A last row
-- without product carries the invoice's conditional discount (its voucher's
-- 'DSC' lines) as a negative ven_total.
CREATE OR REPLACE PROCEDURE sp_nc_productos(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                            IN p_cab_id INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_piezas TEXT DEFAULT teskalfnc_piezas(p_anio);
  SET @nc_emp = p_empresa, @nc_cab = p_cab_id;
  SET @nc_sql = REPLACE(CONCAT(
    'WITH fac AS (SELECT c.cab_id, c.empresa, c.cab_tip, c.cab_num, c.cab_nit_suc, c.cab_suc,',
    '   c.cab_cen, c.cab_proy, c.cab_zon, c.cab_ven, IFNULL(m.com_fac_liqret, 0) AS com_fac_liqret',
    '  FROM movinv_cab_YYYY c LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa',
    '   AND m.com_cod = c.cab_tip WHERE c.empresa = ? AND c.cab_id = ?)', v_piezas,
    ', resto AS (SELECT p.*, p.cant - LEAST(p.cant, GREATEST(0, IFNULL(v.cant, 0) -',
    '   IFNULL(SUM(p.cant) OVER (PARTITION BY p.det_cod, p.det_bod, p.lote, p.serie',
    '     ORDER BY p.det_id, p.sub ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)))',
    '   AS resta',
    '  FROM piezas p LEFT JOIN dev v ON v.fac_id = p.fac_id AND v.det_cod = p.det_cod',
    '   AND v.det_bod = p.det_bod AND v.lote = p.lote AND v.serie = p.serie',
    ' WHERE p.nota = 0)',
    ' SELECT f.com_fac_liqret, f.cab_nit_suc, f.cab_suc, f.cab_cen, f.cab_proy, f.cab_zon,',
    '   f.cab_ven, d.det_cod, d.det_inv, d.det_ser, d.det_lot, q.resta AS lot_cantidad,',
    '   d.det_bod, IFNULL(v.ven_valuni, 0) AS ven_valuni,',
    '   IFNULL(TRUNCATE(v.ven_total * q.resta / NULLIF(ABS(d.det_cantidad), 0), 2),',
    '     IFNULL(v.ven_total, 0)) AS ven_total,',
    '   d.det_codiva, ABS(d.det_poriva) AS det_poriva, d.det_inciva,',
    '   IFNULL(NULLIF(i.puc_dev, ''''), IFNULL(i.puc_gen, '''')) AS cta_iva,',
    '   IFNULL(l.lot_lote, '''') AS lot_lote,',
    '   IFNULL(DATE_FORMAT(l.lot_fecven, ''%Y/%m/%d''), '''') AS lot_fecven,',
    '   ABS(d.det_cosuni) AS det_cosuni,',
    '   IFNULL(TRUNCATE(ABS(d.det_total) * q.resta / NULLIF(ABS(d.det_cantidad), 0), 2),',
    '     ABS(d.det_total)) AS det_total,',
    '   IFNULL(s.ser_serie, '''') AS ser_serie, IFNULL(s.ser_marca, '''') AS ser_marca,',
    '   IFNULL(s.ser_motor, '''') AS ser_motor, IFNULL(s.ser_chasis, '''') AS ser_chasis,',
    '   IFNULL(s.ser_color, '''') AS ser_color, IFNULL(s.ser_anof, 0) AS ser_anof,',
    '   IFNULL(s.ser_anom, 0) AS ser_anom, 0 AS orden, q.det_id, q.sub',
    '  FROM resto q JOIN fac f JOIN movinv_det_YYYY d ON d.det_id = q.det_id',
    '  LEFT JOIN movinv_ven_YYYY v ON v.cab_id = d.cab_id AND v.det_id = d.det_id',
    '  LEFT JOIN movinv_lot_YYYY l ON l.lot_id = q.lot_id',
    '  LEFT JOIN movinv_ser_YYYY s ON s.ser_id = q.ser_id',
    '  LEFT JOIN mae_iva i ON i.empresa = f.empresa AND i.cod = d.det_codiva',
    ' WHERE q.resta > 0',
    ' UNION ALL',
    ' SELECT f.com_fac_liqret, f.cab_nit_suc, f.cab_suc, f.cab_cen, f.cab_proy, f.cab_zon,',
    '   f.cab_ven, '''', 0, 0, 0, 0, 0, 0, -SUM(md.lmov_debito - md.lmov_credito), '''', 0, 0,',
    '   '''', '''', '''', 0, 0, '''', '''', '''', '''', '''', 0, 0, 1, 0, 0',
    '  FROM fac f JOIN movctb_cab_YYYY mc ON mc.empresa = f.empresa AND mc.mov_origen = ''ven''',
    '   AND mc.mov_origen_id = f.cab_id',
    '  JOIN movctb_det_YYYY md ON md.mov_id = mc.id AND md.lmov_tiplin = ''DSC''',
    ' GROUP BY f.cab_id HAVING SUM(md.lmov_debito - md.lmov_credito) > 0',
    ' ORDER BY orden, det_id, sub'), 'YYYY', p_anio);
  PREPARE nc_st FROM @nc_sql;
  EXECUTE nc_st USING @nc_emp, @nc_cab;
  DEALLOCATE PREPARE nc_st;
END;
