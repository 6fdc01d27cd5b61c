-- The consolidated inventory statement of a period, every warehouse together:
-- per product its unit cost at the close (closing cost over closing quantity,
-- cut to cents, 0 at a zero quantity), the opening (the lines before the first
-- date), the period's debits (entries) and credits (issues, as positive
-- figures) and the closing, in quantity and net cost, the rows by family,
-- group, subgroup and product. Lines are counted as every stock reading counts
-- them: documents 'Activo', 'Retorno' or 'Factura' (but an invoice's lines of
-- goods a delivery note took out) of a type that moves stock, products under
-- stock control; one grouped reading of the first date's year up to the last
-- date gives every figure.
--   p_fam, p_gru, p_sub: a blank code does not restrict.
CREATE OR REPLACE PROCEDURE sp_reporte_juegoinv(IN p_empresa INT UNSIGNED,
                                                IN p_desde VARCHAR(10), IN p_hasta VARCHAR(10),
                                                IN p_fam VARCHAR(20), IN p_gru VARCHAR(20),
                                                IN p_sub VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT fn_anio_informe_inv(p_desde, p_hasta);
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(p_hasta, '%Y/%m/%d');
  SET @jin_empresa = p_empresa, @jin_desde = v_desde, @jin_hasta = v_hasta,
      @jin_fam = RTRIM(IFNULL(p_fam, '')), @jin_gru = RTRIM(IFNULL(p_gru, '')),
      @jin_sub = RTRIM(IFNULL(p_sub, ''));
  SET @jin_sql = REPLACE(CONCAT(
    'SELECT g.art_fam, IFNULL(f.nombre, '''') AS fam_nombre, g.art_gru, ',
    'IFNULL(r.nombre, '''') AS gru_nombre, g.art_sub, IFNULL(b.nombre, '''') AS sub_nombre, ',
    'g.det_cod, g.art_nombre, g.art_presentacion, ',
    'IF(g.sf_can = 0, 0, TRUNCATE(ABS(g.sf_cos / g.sf_can), 2)) AS art_costo, ',
    'g.sa_can, g.sa_cos, g.md_can, g.md_cos, g.mc_can, g.mc_cos, g.sf_can, g.sf_cos FROM (',
    'SELECT d.det_cod, MAX(p.art_fam) AS art_fam, MAX(p.art_gru) AS art_gru, ',
    'MAX(p.art_sub) AS art_sub, MAX(p.art_nombre) AS art_nombre, ',
    'MAX(p.art_presentacion) AS art_presentacion, ',
    'SUM(IF(c.cab_fec < ?, d.det_cantidad, 0)) AS sa_can, ',
    'SUM(IF(c.cab_fec < ?, d.det_total - d.det_desc_val, 0)) AS sa_cos, ',
    'SUM(IF(c.cab_fec >= ? AND d.det_cantidad > 0, d.det_cantidad, 0)) AS md_can, ',
    'SUM(IF(c.cab_fec >= ? AND d.det_cantidad > 0, d.det_total - d.det_desc_val, 0)) AS md_cos, ',
    'SUM(IF(c.cab_fec >= ? AND d.det_cantidad <= 0, -d.det_cantidad, 0)) AS mc_can, ',
    'SUM(IF(c.cab_fec >= ? AND d.det_cantidad <= 0, d.det_desc_val - d.det_total, 0)) AS mc_cos, ',
    'SUM(d.det_cantidad) AS sf_can, SUM(d.det_total - d.det_desc_val) AS sf_cos ',
    'FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id ',
    'JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip ',
    'JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod ',
    'WHERE c.empresa = ? AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'') ',
    '   AND d.det_de_remision = 0 ',
    'AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR m.com_not = 1) ',
    'AND p.art_controlex = 1 AND c.cab_fec <= ? ',
    'AND (? = '''' OR p.art_fam = ?) AND (? = '''' OR p.art_gru = ?) ',
    'AND (? = '''' OR p.art_sub = ?) GROUP BY d.det_cod) g ',
    'LEFT JOIN mae_prod_fam f ON f.empresa = ? AND f.cod = g.art_fam ',
    'LEFT JOIN mae_prod_gru r ON r.empresa = ? AND r.cod = g.art_gru ',
    'LEFT JOIN mae_prod_sub b ON b.empresa = ? AND b.cod = g.art_sub ',
    'ORDER BY g.art_fam, g.art_gru, g.art_sub, g.det_cod'), 'YYYY', v_anio);
  PREPARE s FROM @jin_sql;
  EXECUTE s USING @jin_desde, @jin_desde, @jin_desde, @jin_desde, @jin_desde, @jin_desde,
    @jin_empresa, @jin_hasta, @jin_fam, @jin_fam, @jin_gru, @jin_gru, @jin_sub, @jin_sub,
    @jin_empresa, @jin_empresa, @jin_empresa;
  DEALLOCATE PREPARE s;
END;
