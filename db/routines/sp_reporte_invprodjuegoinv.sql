-- The product summary of a period over a range of warehouses taken together:
-- per product six pairs of quantity and net cost: the opening (the lines before
-- the first date), the period's entries and issues other than transfers, the
-- transfers in and out (vouchers naming another warehouse), and the closing.
-- Lines are counted as every stock reading counts them: documents 'Activo',
-- 'Retorno' or 'Factura' (but an invoice's lines of goods a delivery note took
-- out) of a type that moves stock, products under stock control; issues as
-- positive figures. One grouped reading of the first date's year up to the last
-- date gives every figure.
--   p_fam, p_gru, p_sub: a blank code does not restrict;
--   p_bod_ini, p_bod_fin: the warehouse range; 0 to 0 is every warehouse.
CREATE OR REPLACE PROCEDURE sp_reporte_invprodjuegoinv(IN p_empresa INT UNSIGNED,
                                                       IN p_desde VARCHAR(10),
                                                       IN p_hasta VARCHAR(10),
                                                       IN p_fam VARCHAR(20), IN p_gru VARCHAR(20),
                                                       IN p_sub VARCHAR(20), IN p_bod_ini INT,
                                                       IN p_bod_fin INT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT fn_anio_informe_inv(p_desde, p_hasta);
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(p_hasta, '%Y/%m/%d');
  SET @ipj_empresa = p_empresa, @ipj_desde = v_desde, @ipj_hasta = v_hasta,
      @ipj_fam = RTRIM(IFNULL(p_fam, '')), @ipj_gru = RTRIM(IFNULL(p_gru, '')),
      @ipj_sub = RTRIM(IFNULL(p_sub, '')),
      @ipj_todas = IF(IFNULL(p_bod_ini, 0) = 0 AND IFNULL(p_bod_fin, 0) = 0, 1, 0),
      @ipj_bod_ini = IFNULL(p_bod_ini, 0), @ipj_bod_fin = IFNULL(p_bod_fin, 0);
  SET @ipj_sql = REPLACE(CONCAT(
    'SELECT det_cod, art_nombre, art_presentacion, sa_can, sa_cos, md_can, md_cos, ',
    'mc_can, mc_cos, md_cane, md_cose, mc_cans, mc_coss, ',
    'sa_can + md_can - mc_can + md_cane - mc_cans AS sf_can, ',
    'sa_cos + md_cos - mc_cos + md_cose - mc_coss AS sf_cos FROM (',
    'SELECT d.det_cod, MAX(p.art_nombre) AS art_nombre, MAX(p.art_presentacion) AS art_presentacion, ',
    'SUM(IF(c.cab_fec < ?, d.det_cantidad, 0)) AS sa_can, ',
    'SUM(IF(c.cab_fec < ?, d.det_total - d.det_desc_val, 0)) AS sa_cos, ',
    'SUM(IF(c.cab_fec >= ? AND c.cab_bod2 = 0 AND d.det_cantidad > 0, d.det_cantidad, 0)) AS md_can, ',
    'SUM(IF(c.cab_fec >= ? AND c.cab_bod2 = 0 AND d.det_cantidad > 0, d.det_total - d.det_desc_val, 0)) AS md_cos, ',
    'SUM(IF(c.cab_fec >= ? AND c.cab_bod2 = 0 AND d.det_cantidad <= 0, -d.det_cantidad, 0)) AS mc_can, ',
    'SUM(IF(c.cab_fec >= ? AND c.cab_bod2 = 0 AND d.det_cantidad <= 0, d.det_desc_val - d.det_total, 0)) AS mc_cos, ',
    'SUM(IF(c.cab_fec >= ? AND c.cab_bod2 <> 0 AND d.det_cantidad > 0, d.det_cantidad, 0)) AS md_cane, ',
    'SUM(IF(c.cab_fec >= ? AND c.cab_bod2 <> 0 AND d.det_cantidad > 0, d.det_total - d.det_desc_val, 0)) AS md_cose, ',
    'SUM(IF(c.cab_fec >= ? AND c.cab_bod2 <> 0 AND d.det_cantidad <= 0, -d.det_cantidad, 0)) AS mc_cans, ',
    'SUM(IF(c.cab_fec >= ? AND c.cab_bod2 <> 0 AND d.det_cantidad <= 0, d.det_desc_val - d.det_total, 0)) AS mc_coss ',
    'FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id ',
    'JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip ',
    'JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod ',
    'WHERE c.empresa = ? AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'') ',
    '   AND d.det_de_remision = 0 ',
    'AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR m.com_not = 1) ',
    'AND p.art_controlex = 1 AND c.cab_fec <= ? AND (? = 1 OR d.det_bod BETWEEN ? AND ?) ',
    'AND (? = '''' OR p.art_fam = ?) AND (? = '''' OR p.art_gru = ?) ',
    'AND (? = '''' OR p.art_sub = ?) ',
    'GROUP BY d.det_cod) g ORDER BY det_cod'), 'YYYY', v_anio);
  PREPARE s FROM @ipj_sql;
  EXECUTE s USING @ipj_desde, @ipj_desde, @ipj_desde, @ipj_desde, @ipj_desde, @ipj_desde,
    @ipj_desde, @ipj_desde, @ipj_desde, @ipj_desde,
    @ipj_empresa, @ipj_hasta, @ipj_todas, @ipj_bod_ini, @ipj_bod_fin,
    @ipj_fam, @ipj_fam, @ipj_gru, @ipj_gru, @ipj_sub, @ipj_sub;
  DEALLOCATE PREPARE s;
END;
