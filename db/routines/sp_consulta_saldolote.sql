-- The lots of the raw materials of product group p_grupo (art_gru) in
-- warehouse p_bodega, from the active vouchers of year p_anio, for the
-- raw-material transformation: the rows and columns of
-- sp_consulta_saldolotecod for every material of the group, the balance
-- named tmp_lcant; expiry first (undated lots last), then lot code and
-- material.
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
    'SELECT d.det_cod AS tmp_codmp, MIN(IFNULL(p.art_nombre, '''')) AS tmp_nommp,',
    ' MIN(IFNULL(p.art_presentacion, '''')) AS tmp_unidad,',
    ' MIN(IFNULL(p.art_controlex, 0)) AS tmp_controlex,',
    ' MIN(IFNULL(f.puc_fab_mp, '''')) AS tmp_pucmp,',
    ' SUM(CASE WHEN d.det_cantidad < 0 THEN -l.lot_cantidad ELSE l.lot_cantidad END) AS tmp_lcant,',
    ' ROUND(SUM(CASE WHEN d.det_cantidad = 0 THEN 0',
    '   ELSE d.det_total * l.lot_cantidad / ABS(d.det_cantidad) END), 2) AS tmp_costot,',
    ' l.lot_lote AS tmp_lote,',
    ' IFNULL(DATE_FORMAT(l.lot_fecprod, ''%Y/%m/%d''), '''') AS tmp_fecp,',
    ' IFNULL(DATE_FORMAT(l.lot_fecven, ''%Y/%m/%d''), '''') AS tmp_fecv',
    ' FROM movinv_det_', p_anio, ' d',
    ' JOIN movinv_cab_', p_anio, ' c ON c.cab_id = d.cab_id',
    ' JOIN movinv_lot_', p_anio, ' l ON l.cab_id = d.cab_id AND l.det_id = d.det_id',
    ' LEFT JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod',
    ' LEFT JOIN mae_prod_fam f ON f.empresa = p.empresa AND f.cod = p.art_fam',
    ' WHERE c.empresa = ? AND c.cab_estado = ''Activo'' AND p.art_gru = ? AND d.det_bod = ?',
    ' GROUP BY d.det_cod, l.lot_lote, l.lot_fecprod, l.lot_fecven',
    ' HAVING tmp_lcant > 0',
    ' ORDER BY l.lot_fecven IS NULL, l.lot_fecven, l.lot_lote, d.det_cod, l.lot_fecprod');
  SET @spsl_empresa = p_empresa, @spsl_codigo = p_grupo, @spsl_bodega = p_bodega;
  PREPARE s FROM @spsl_sql;
  EXECUTE s USING @spsl_empresa, @spsl_codigo, @spsl_bodega;
  DEALLOCATE PREPARE s;
END;
