-- The inventory movement of a period by voucher type, product and warehouse,
-- for the totals by voucher: the quantity and net cost the active vouchers'
-- lines moved, the rows of one type together (type, product, warehouse). The
-- tables are the first date's year.
--   p_bod_ini, p_bod_fin: the warehouse range; 0 to 0 is every warehouse;
--   p_tip: a blank code does not restrict.
CREATE OR REPLACE PROCEDURE sp_reporte_invxacumprod(IN p_empresa INT UNSIGNED,
                                                    IN p_desde VARCHAR(10),
                                                    IN p_hasta VARCHAR(10), IN p_bod_ini INT,
                                                    IN p_bod_fin INT, IN p_tip VARCHAR(5))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT fn_anio_informe_inv(p_desde, p_hasta);
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(p_hasta, '%Y/%m/%d');
  SET @ixa_empresa = p_empresa, @ixa_desde = v_desde, @ixa_hasta = v_hasta,
      @ixa_todas = IF(IFNULL(p_bod_ini, 0) = 0 AND IFNULL(p_bod_fin, 0) = 0, 1, 0),
      @ixa_bod_ini = IFNULL(p_bod_ini, 0), @ixa_bod_fin = IFNULL(p_bod_fin, 0),
      @ixa_tip = RTRIM(IFNULL(p_tip, ''));
  SET @ixa_sql = REPLACE(CONCAT(
    'SELECT c.cab_tip, MAX(m.com_nom) AS com_nom, d.det_cod, MAX(p.art_nombre) AS art_nombre, ',
    'MAX(p.art_presentacion) AS art_presentacion, SUM(d.det_cantidad) AS cantidad, ',
    'SUM(d.det_total - d.det_desc_val) AS costot, d.det_bod, ',
    'IFNULL(MAX(p.art_controlex), 0) AS art_controlex ',
    'FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id ',
    'JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip ',
    'LEFT JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod ',
    'WHERE c.empresa = ? AND c.cab_estado = ''Activo'' AND c.cab_fec BETWEEN ? AND ? ',
    'AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR m.com_not = 1 OR m.com_notp = 1 ',
    'OR m.com_inv_edp = 1 OR m.com_inv_sdp = 1) ',
    'AND (? = 1 OR d.det_bod BETWEEN ? AND ?) AND (? = '''' OR c.cab_tip = ?) ',
    'GROUP BY c.cab_tip, d.det_cod, d.det_bod ORDER BY c.cab_tip, d.det_cod, d.det_bod'),
    'YYYY', v_anio);
  PREPARE s FROM @ixa_sql;
  EXECUTE s USING @ixa_empresa, @ixa_desde, @ixa_hasta, @ixa_todas, @ixa_bod_ini, @ixa_bod_fin,
    @ixa_tip, @ixa_tip;
  DEALLOCATE PREPARE s;
END;
