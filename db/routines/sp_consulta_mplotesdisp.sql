-- The lots of raw material p_codigo with stock in warehouse p_bodega, from
-- the active vouchers of year p_anio (movinv_cab/det/lot_<p_anio>): one row
-- per lot and dates with its balance above zero (disponible), the quantity
-- and value that entered it (det_cantidad, det_total, from which the
-- production monitor takes its unit cost) and its dates as 'yyyy/mm/dd'
-- (blank when none); expiry first (undated lots last), then lot code.
-- A year without movement tables fails with the server's "no such table".
CREATE OR REPLACE PROCEDURE sp_consulta_mplotesdisp(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                    IN p_codigo VARCHAR(20),
                                                    IN p_bodega SMALLINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_y VARCHAR(4);
  IF p_anio IS NULL OR p_anio < 1000 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET v_y = CAST(p_anio AS CHAR);
  SET @spml_sql = CONCAT(
    'SELECT d.det_cod, MIN(p.art_nombre) AS art_nombre,',
    ' SUM(CASE WHEN d.det_cantidad > 0 THEN l.lot_cantidad ELSE 0 END) AS det_cantidad,',
    ' SUM(CASE WHEN d.det_cantidad > 0 THEN',
    '   ROUND(d.det_total * l.lot_cantidad / d.det_cantidad, 2) ELSE 0 END) AS det_total,',
    ' l.lot_lote,',
    ' SUM(CASE WHEN d.det_cantidad < 0 THEN -l.lot_cantidad ELSE l.lot_cantidad END) AS disponible,',
    ' IFNULL(DATE_FORMAT(l.lot_fecprod, ''%Y/%m/%d''), '''') AS lot_fecprod,',
    ' IFNULL(DATE_FORMAT(l.lot_fecven, ''%Y/%m/%d''), '''') AS lot_fecven',
    ' FROM movinv_det_', v_y, ' d',
    ' JOIN movinv_cab_', v_y, ' c ON c.cab_id = d.cab_id',
    ' JOIN movinv_lot_', v_y, ' l ON l.cab_id = d.cab_id AND l.det_id = d.det_id',
    ' LEFT JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod',
    ' WHERE c.empresa = ? AND c.cab_estado = ''Activo'' AND d.det_cod = ? AND d.det_bod = ?',
    '   AND l.lot_lote <> ''''',
    ' GROUP BY d.det_cod, l.lot_lote, l.lot_fecprod, l.lot_fecven',
    ' HAVING disponible > 0',
    ' ORDER BY l.lot_fecven IS NULL, l.lot_fecven, l.lot_lote, l.lot_fecprod');
  SET @spml_empresa = p_empresa, @spml_codigo = p_codigo, @spml_bodega = p_bodega;
  PREPARE s FROM @spml_sql;
  EXECUTE s USING @spml_empresa, @spml_codigo, @spml_bodega;
  DEALLOCATE PREPARE s;
END;
