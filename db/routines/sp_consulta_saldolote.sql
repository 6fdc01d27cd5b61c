-- The lots of the raw materials of product group p_grupo (art_gru) in
-- warehouse p_bodega, from the active vouchers of year p_anio, for the
-- raw-material transformation: the rows and columns of
-- sp_consulta_saldolotecod for every material of the group; expiry first
-- (undated lots last), then lot code and material.
CREATE OR REPLACE PROCEDURE sp_consulta_saldolote(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                  IN p_grupo VARCHAR(20),
                                                  IN p_bodega SMALLINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_anio IS NULL OR p_anio < 1000 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET @spsl_sql = CONCAT(
    'SELECT d.det_cod AS tmp_codmp, MIN(p.art_nombre) AS tmp_nommp,',
    ' MIN(p.art_presentacion) AS tmp_unidad,',
    ' MIN(p.art_controlex) AS tmp_controlex,',
    ' MIN(IFNULL(f.puc_fab_mp, '''')) AS tmp_pucmp,',
    ' SUM(CASE WHEN d.det_cantidad < 0 THEN -l.lot_cantidad ELSE l.lot_cantidad END) AS tmp_lcan,',
    ' ROUND(SUM(CASE WHEN d.det_cantidad = 0 THEN 0',
    '   ELSE d.det_total * l.lot_cantidad / ABS(d.det_cantidad) END), 2) AS tmp_costot,',
    ' l.lot_lote AS tmp_lote,',
    ' IFNULL(DATE_FORMAT(l.lot_fecprod, ''%Y/%m/%d''), '''') AS tmp_fecp,',
    ' IFNULL(DATE_FORMAT(l.lot_fecven, ''%Y/%m/%d''), '''') AS tmp_fecv',
    -- From the material (or the group's) down its lines in the warehouse and
    -- their lots: the keys on the product and on the line, not the year's headers.
    ' FROM mae_productos p',
    ' STRAIGHT_JOIN movinv_det_', p_anio, ' d ON d.det_cod = p.art_codigo AND d.det_bod = ?',
    ' STRAIGHT_JOIN movinv_lot_', p_anio, ' l ON l.det_id = d.det_id AND l.cab_id = d.cab_id',
    ' STRAIGHT_JOIN movinv_cab_', p_anio, ' c ON c.cab_id = d.cab_id AND c.empresa = p.empresa',
    ' LEFT JOIN mae_prod_fam f ON f.empresa = p.empresa AND f.cod = p.art_fam',
    ' WHERE p.empresa = ? AND p.art_gru = ? AND c.cab_estado = ''Activo''',
    ' GROUP BY d.det_cod, l.lot_lote, l.lot_fecprod, l.lot_fecven',
    ' HAVING tmp_lcan > 0',
    ' ORDER BY l.lot_fecven IS NULL, l.lot_fecven, l.lot_lote, d.det_cod, l.lot_fecprod');
  SET @spsl_empresa = p_empresa, @spsl_codigo = p_grupo, @spsl_bodega = p_bodega;
  PREPARE s FROM @spsl_sql;
  EXECUTE s USING @spsl_bodega, @spsl_empresa, @spsl_codigo;
  DEALLOCATE PREPARE s;
END;
