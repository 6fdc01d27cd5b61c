-- The materials of a production delivery of a year for its print: the lines
-- of the raw-material exit voucher whose id the delivery's header keeps in
-- cab_bod2, that voucher's header on every row, each line with its first lot,
-- in the order the lines were written. Read only; nothing for a delivery of
-- another company or without such a voucher.
CREATE OR REPLACE PROCEDURE sp_reporte_fabedp2(IN p_empresa INT, IN p_ano INT, IN p_cab_id INT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ano CHAR(4);
  IF p_ano < 1900 OR p_ano > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET v_ano = LPAD(p_ano, 4, '0');
  SET @fe2_empresa = p_empresa;
  SET @fe2_cab = p_cab_id;
  SET @sql = CONCAT(
    'SELECT s.cab_id, s.cab_tip, s.cab_num, s.cab_estado, DATE_FORMAT(s.cab_fec, ''%Y/%m/%d'') AS cab_fec, d.det_id, d.det_cod, ',
    'IFNULL(p.art_nombre, '''') AS art_nombre, IFNULL(p.art_presentacion, '''') AS ',
    'art_presentacion, d.det_cantidad, d.det_cosuni, d.det_total, ',
    'IFNULL(l.lot_lote, '''') AS lot_lote, DATE_FORMAT(l.lot_fecven, ''%Y/%m/%d'') AS lot_fecven, d.det_bod ',
    'FROM movinv_cab_', v_ano, ' e ',
    'JOIN movinv_cab_', v_ano, ' s ON s.cab_id = e.cab_bod2 AND s.empresa = e.empresa ',
    'JOIN movinv_det_', v_ano, ' d ON d.cab_id = s.cab_id ',
    'LEFT JOIN mae_productos p ON p.empresa = s.empresa AND p.art_codigo = d.det_cod ',
    'LEFT JOIN movinv_lot_', v_ano, ' l ON l.lot_id = (SELECT MIN(x.lot_id) FROM movinv_lot_',
    v_ano, ' x WHERE x.cab_id = d.cab_id AND x.det_id = d.det_id) ',
    'WHERE e.empresa = ? AND e.cab_id = ? AND e.cab_bod2 <> 0 ',
    'ORDER BY d.det_id');
  PREPARE s FROM @sql;
  EXECUTE s USING @fe2_empresa, @fe2_cab;
  DEALLOCATE PREPARE s;
END;
