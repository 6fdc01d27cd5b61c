-- The orders line by line (template VENPEDPROD): one row per line of the
-- range's orders (voucher types with com_pedc) with tmp_tip, tmp_num,
-- tmp_fec ('yyyy/mm/dd'), tmp_est (the order's state), tmp_cod, tmp_nom,
-- tmp_uni (the quantity's whole units), tmp_pes (the line's weight), tmp_can,
-- tmp_vru (unit value) and tmp_vrt (line value); in date, type, number and
-- line order. Arguments: company, dates (the start date's year tables),
-- family and voucher type (blank: any). Reads only.
CREATE OR REPLACE PROCEDURE sp_reporte_ped_detallado(
    IN p_empresa INT UNSIGNED, IN p_fecini VARCHAR(10), IN p_fecfin VARCHAR(10),
    IN p_fam VARCHAR(20), IN p_tipo VARCHAR(5))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT teskalf_anio_informe(p_fecini, p_fecfin);
  SET @sql = CONCAT(
    'SELECT c.cab_tip AS tmp_tip, c.cab_num AS tmp_num,',
    '       DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'') AS tmp_fec, c.cab_estado AS tmp_est,',
    '       d.det_cod AS tmp_cod, IFNULL(a.art_nombre, '''') AS tmp_nom,',
    '       TRUNCATE(ABS(d.det_cantidad), 0) AS tmp_uni, ABS(d.det_peso) AS tmp_pes,',
    '       ABS(d.det_cantidad) AS tmp_can, IFNULL(w.ven_valuni, 0) AS tmp_vru,',
    '       IFNULL(w.ven_total, 0) AS tmp_vrt',
    '  FROM movinv_cab_', v_anio, ' c',
    '  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip AND t.com_pedc = 1',
    '  JOIN movinv_det_', v_anio, ' d ON d.cab_id = c.cab_id',
    '  LEFT JOIN movinv_ven_', v_anio, ' w ON w.cab_id = d.cab_id AND w.det_id = d.det_id',
    '  LEFT JOIN mae_productos a ON a.empresa = c.empresa AND a.art_codigo = d.det_cod',
    ' WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ?',
    '   AND (? = '''' OR a.art_fam = ?) AND (? = '''' OR c.cab_tip = ?)',
    ' ORDER BY c.cab_fec, c.cab_tip, c.cab_num, c.cab_id, d.det_id');
  PREPARE s FROM @sql;
  EXECUTE s USING p_empresa, p_fecini, p_fecfin, IFNULL(p_fam, ''), p_fam, IFNULL(p_tipo, ''), p_tipo;
  DEALLOCATE PREPARE s;
END;
