-- A production delivery of a year for its print: the delivery's header on
-- every row, one row per product line in the order the lines were written,
-- with the line's first lot, the product's weight and oven data and the
-- voucher the line is linked to. Read only; the type and number are compared
-- as given, trailing blanks aside.
CREATE OR REPLACE PROCEDURE sp_reporte_fabedp1(IN p_empresa INT, IN p_ano INT,
                                               IN p_tipo VARCHAR(5), IN p_numero VARCHAR(18))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ano CHAR(4);
  IF p_ano < 1900 OR p_ano > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET v_ano = LPAD(p_ano, 4, '0');
  SET @fe1_empresa = p_empresa;
  SET @fe1_tipo = RTRIM(IFNULL(p_tipo, ''));
  SET @fe1_numero = RTRIM(IFNULL(p_numero, ''));
  SET @sql = CONCAT(
    'SELECT c.cab_id, c.cab_tip, IFNULL(m.com_nom, '''') AS com_nom, c.cab_num, c.cab_estado, ',
    'DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'') AS cab_fec, IFNULL(c.cab_comenta, '''') AS cab_comenta, d.det_id, d.det_cod, ',
    'IFNULL(p.art_nombre, '''') AS art_nombre, IFNULL(p.art_presentacion, '''') AS ',
    'art_presentacion, d.det_cantidad, d.det_cosuni, d.det_total, ',
    'IFNULL(l.lot_lote, '''') AS lot_lote, DATE_FORMAT(l.lot_fecven, ''%Y/%m/%d'') AS lot_fecven, d.det_bod, ',
    'IFNULL(p.art_peso, 0) AS art_peso, IFNULL(p.art_horno_tiempoh, 0) AS art_horno_tiempoh, ',
    'IFNULL(p.art_horno_tiempoenfr, 0) AS art_horno_tiempoenfr, ',
    'IFNULL(p.art_horno_temp1, 0) AS art_horno_temp1, ',
    'IFNULL(p.art_horno_temp2, 0) AS art_horno_temp2, ',
    'IFNULL(p.art_horno_tempf, 0) AS art_horno_tempf, d.det_com_leg, d.det_num_leg ',
    'FROM movinv_cab_', v_ano, ' c ',
    'JOIN movinv_det_', v_ano, ' d ON d.cab_id = c.cab_id ',
    'LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip ',
    'LEFT JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod ',
    'LEFT JOIN movinv_lot_', v_ano, ' l ON l.lot_id = (SELECT MIN(x.lot_id) FROM movinv_lot_',
    v_ano, ' x WHERE x.cab_id = d.cab_id AND x.det_id = d.det_id) ',
    'WHERE c.empresa = ? AND c.cab_tip = ? AND c.cab_num = ? ',
    'ORDER BY d.det_id');
  PREPARE s FROM @sql;
  EXECUTE s USING @fe1_empresa, @fe1_tipo, @fe1_numero;
  DEALLOCATE PREPARE s;
END;
