-- The serials in stock at a cut-off date: per product, warehouse and serial the
-- units its lines moved up to the cut-off (one a line, in or out), those above
-- zero, with the vehicle data its entries recorded; one product's rows together
-- (product, warehouse, serial). Lines are counted as every stock reading counts
-- them: documents 'Activo', 'Retorno' or 'Factura' (but an invoice's lines of
-- goods a delivery note took out) of a type that moves stock. One grouped
-- reading of the cut-off's year, the serials reached through their line (key
-- ix_movinv_ser_serie_det).
--   p_fam, p_gru, p_sub, p_prod: a blank code does not restrict;
--   p_orden: 'n' the products by name, anything else by code.
CREATE OR REPLACE PROCEDURE sp_reporte_saldo_series(IN p_empresa INT UNSIGNED,
                                                    IN p_corte VARCHAR(10),
                                                    IN p_fam VARCHAR(20), IN p_gru VARCHAR(20),
                                                    IN p_sub VARCHAR(20), IN p_prod VARCHAR(20),
                                                    IN p_orden VARCHAR(1))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT fn_anio_informe_inv(p_corte, NULL);
  DECLARE v_corte DATE DEFAULT STR_TO_DATE(p_corte, '%Y/%m/%d');
  SET @sls_empresa = p_empresa, @sls_corte = v_corte,
      @sls_fam = RTRIM(IFNULL(p_fam, '')), @sls_gru = RTRIM(IFNULL(p_gru, '')),
      @sls_sub = RTRIM(IFNULL(p_sub, '')), @sls_prod = RTRIM(IFNULL(p_prod, ''));
  SET @sls_sql = REPLACE(CONCAT(
    'SELECT d.det_cod, MAX(p.art_nombre) AS art_nombre, d.det_bod, ',
    'SUM(SIGN(d.det_cantidad)) AS cantidad, s.ser_serie, ',
    'IFNULL(MAX(IF(d.det_cantidad > 0, s.ser_marca, NULL)), '''') AS ser_marca, ',
    'IFNULL(MAX(IF(d.det_cantidad > 0, s.ser_motor, NULL)), '''') AS ser_motor, ',
    'IFNULL(MAX(IF(d.det_cantidad > 0, s.ser_chasis, NULL)), '''') AS ser_chasis, ',
    'IFNULL(MAX(IF(d.det_cantidad > 0, s.ser_color, NULL)), '''') AS ser_color, ',
    'IFNULL(MAX(IF(d.det_cantidad > 0, s.ser_anof, NULL)), 0) AS ser_anof, ',
    'IFNULL(MAX(IF(d.det_cantidad > 0, s.ser_anom, NULL)), 0) AS ser_anom ',
    'FROM movinv_ser_YYYY s JOIN movinv_det_YYYY d ON d.det_id = s.det_id ',
    'JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id ',
    'JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip ',
    'JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod ',
    'WHERE c.empresa = ? AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'') ',
    '   AND d.det_de_remision = 0 ',
    'AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR m.com_not = 1) ',
    'AND c.cab_fec <= ? AND d.det_cantidad <> 0 ',
    'AND (? = '''' OR p.art_fam = ?) AND (? = '''' OR p.art_gru = ?) ',
    'AND (? = '''' OR p.art_sub = ?) AND (? = '''' OR d.det_cod = ?) ',
    'GROUP BY d.det_cod, d.det_bod, s.ser_serie HAVING SUM(SIGN(d.det_cantidad)) > 0 ',
    'ORDER BY ', IF(LOWER(p_orden) = 'n', 'art_nombre, ', ''), 'd.det_cod, d.det_bod, s.ser_serie'),
    'YYYY', v_anio);
  PREPARE s FROM @sls_sql;
  EXECUTE s USING @sls_empresa, @sls_corte, @sls_fam, @sls_fam, @sls_gru, @sls_gru,
    @sls_sub, @sls_sub, @sls_prod, @sls_prod;
  DEALLOCATE PREPARE s;
END;
