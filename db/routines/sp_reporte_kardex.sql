-- The rows of the stock card for a company, a period and a range of warehouses,
-- product by product: an opening row ('SALDO': the balance of the lines before
-- the first date, the whole range together), the movements of the period in the
-- order asked, a closing row ('final': the balance up to the last date). Lines
-- are counted as every stock reading counts them: documents 'Activo', 'Retorno'
-- or 'Factura' (but an invoice's lines of goods a delivery note took out) of a
-- type that moves stock, products under stock control. The tables are those of
-- the first date's year.
--   p_fam, p_gru, p_sub, p_prod: a blank code does not restrict;
--   p_terceros: the program's condition on cab_nit ("and ( cab_nit = 5 or
--     cab_nit =  17)"); only its digit runs are taken, as ids, and it is never
--     run as text; blank: every third party;
--   p_orden: the program's ordering text; " order by art_nombre, ..." by
--     product name, anything else by product code. It is only compared, never
--     run as text.
CREATE OR REPLACE PROCEDURE sp_reporte_kardex(IN p_empresa INT UNSIGNED, IN p_desde VARCHAR(10),
                                              IN p_hasta VARCHAR(10), IN p_bod_ini INT,
                                              IN p_bod_fin INT, IN p_fam VARCHAR(20),
                                              IN p_gru VARCHAR(20), IN p_sub VARCHAR(20),
                                              IN p_prod VARCHAR(20), IN p_terceros VARCHAR(200),
                                              IN p_orden VARCHAR(200))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT fn_anio_informe_inv(p_desde, p_hasta);
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(p_hasta, '%Y/%m/%d');
  DECLARE v_lineas TEXT;
  SET @kdx_empresa = p_empresa, @kdx_desde = v_desde, @kdx_hasta = v_hasta,
      @kdx_bod_ini = p_bod_ini, @kdx_bod_fin = p_bod_fin,
      @kdx_fam = RTRIM(IFNULL(p_fam, '')), @kdx_gru = RTRIM(IFNULL(p_gru, '')),
      @kdx_sub = RTRIM(IFNULL(p_sub, '')), @kdx_prod = RTRIM(IFNULL(p_prod, '')),
      @kdx_ids = TRIM(BOTH ',' FROM REGEXP_REPLACE(IFNULL(p_terceros, ''), '[^0-9]+', ','));
  -- The lines the card reads, up to the last date.
  SET v_lineas = CONCAT(
    'FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id ',
    'JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip ',
    'JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod ',
    'WHERE c.empresa = ? AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'') ',
    '   AND d.det_de_remision = 0 ',
    'AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR m.com_not = 1) ',
    'AND p.art_controlex = 1 AND c.cab_fec <= ? AND d.det_bod BETWEEN ? AND ? ',
    'AND (? = '''' OR p.art_fam = ?) AND (? = '''' OR p.art_gru = ?) ',
    'AND (? = '''' OR p.art_sub = ?) AND (? = '''' OR d.det_cod = ?) ',
    'AND (? = '''' OR FIND_IN_SET(c.cab_nit, ?) > 0) ');
  -- One reading: the lines grouped by product, those before the first date
  -- into one group (line 0) and each line of the period alone (its det_id).
  -- WITH ROLLUP adds two total rows per product, one by its code and name
  -- (NOT NULL: a NULL there marks a total) and one by its code alone: the
  -- first gives the opening ('SALDO', the lines before the first date), the
  -- second the closing ('final', all of them); both come for every product
  -- with lines. The names of the other warehouse and of the third party are
  -- read on the grouped rows, by subqueries the server keeps the answers of:
  -- once per warehouse or third party, not once per line.
  SET @kdx_sql = REPLACE(CONCAT(
    'SELECT IF(r.linea IS NOT NULL, r.cab_tip, IF(r.art_nombre IS NULL, ''final'', ''SALDO'')) AS tmp_tip, ',
    'IF(r.linea IS NOT NULL, r.cab_num, '''') AS tmp_num, ',
    'IF(r.linea IS NOT NULL, r.cab_fec, IF(r.art_nombre IS NULL, ?, ?)) AS tmp_fec, ',
    'IF(r.linea IS NOT NULL, r.cab_bod2, 0) AS tmp_bod, ',
    'IF(r.linea IS NOT NULL AND r.cab_bod2 <> 0, IFNULL((SELECT b.nombre FROM mae_bodegas b ',
    'WHERE b.empresa = ? AND b.cod = r.cab_bod2), ''''), '''') AS tmp_bod_nom, ',
    'IF(r.linea IS NOT NULL, r.cab_nit, 0) AS tmp_nit, ',
    'IF(r.linea IS NOT NULL AND r.cab_nit <> 0, IFNULL((SELECT t.TER_NOMBRE FROM mae_terceros t ',
    'WHERE t.TER_NIT = r.cab_nit), ''''), '''') AS tmp_nit_nom, ',
    'IF(r.linea IS NOT NULL, r.comenta, '''') AS tmp_comenta, r.det_cod AS tmp_cod, ',
    'r.nombre AS tmp_cod_nom, IF(r.linea IS NOT NULL, r.det_bod, ?) AS tmp_cod_bod, ',
    'IF(r.linea IS NULL AND r.art_nombre IS NOT NULL, r.can0, r.can) AS tmp_can, ',
    'IF(r.linea IS NOT NULL, r.det_cosuni, 0) AS tmp_cu, ',
    'IF(r.linea IS NULL AND r.art_nombre IS NOT NULL, r.ct0, r.ct) AS tmp_ct FROM (',
    'SELECT d.det_cod, p.art_nombre, IF(c.cab_fec < ?, 0, d.det_id) AS linea, ',
    'c.cab_tip, c.cab_num, c.cab_fec, c.cab_bod2, ',
    'c.cab_nit, ',
    'LEFT(d.det_comenta, 50) AS comenta, MAX(p.art_nombre) AS nombre, d.det_bod, d.det_cosuni, ',
    'SUM(d.det_cantidad) AS can, SUM(d.det_total - d.det_desc_val) AS ct, ',
    'SUM(IF(c.cab_fec < ?, d.det_cantidad, 0)) AS can0, ',
    'SUM(IF(c.cab_fec < ?, d.det_total - d.det_desc_val, 0)) AS ct0 ',
    v_lineas,
    'GROUP BY d.det_cod, p.art_nombre, linea WITH ROLLUP) r ',
    -- The movements and the two totals of each product; not the opening's
    -- group itself, nor the grand total.
    'WHERE r.det_cod IS NOT NULL AND (r.linea IS NULL OR r.linea <> 0) ORDER BY ',
    IF(LTRIM(IFNULL(p_orden, '')) LIKE 'order by art_nombre,%', 'tmp_cod_nom, tmp_cod', 'tmp_cod'),
    ', IF(r.linea IS NOT NULL, 1, IF(r.art_nombre IS NULL, 2, 0)), tmp_fec, r.linea'),
    'YYYY', v_anio);
  PREPARE s FROM @kdx_sql;
  EXECUTE s USING
    @kdx_hasta, @kdx_desde, @kdx_empresa, @kdx_bod_ini, @kdx_desde, @kdx_desde, @kdx_desde,
    @kdx_empresa, @kdx_hasta, @kdx_bod_ini, @kdx_bod_fin, @kdx_fam, @kdx_fam, @kdx_gru, @kdx_gru,
    @kdx_sub, @kdx_sub, @kdx_prod, @kdx_prod, @kdx_ids, @kdx_ids;
  DEALLOCATE PREPARE s;
END;
