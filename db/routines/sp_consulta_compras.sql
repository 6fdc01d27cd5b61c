-- The purchases of a voucher type in a year (mode 1: cab_id, cab_num,
-- cab_fec, cab_trm; active ones, by number) or the lines of one of them
-- (mode 2: product, name, warehouse, quantity, unit costs and totals local
-- and foreign, det_id; in line order), for the import cost liquidation.
CREATE OR REPLACE PROCEDURE sp_consulta_compras(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                IN p_tipo VARCHAR(5), IN p_modo INT,
                                                IN p_id INT UNSIGNED)
  SQL SECURITY INVOKER
BEGIN
  IF p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET @cc_emp = p_empresa, @cc_tip = p_tipo, @cc_id = p_id;
  IF p_modo = 1 THEN
    SET @sql = CONCAT('SELECT c.cab_id, c.cab_num, c.cab_fec, c.cab_trm FROM movinv_cab_', p_anio,
                      ' c JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip',
                      ' WHERE c.empresa = ? AND c.cab_tip = ? AND c.cab_estado = ''Activo''',
                      ' AND m.com_inv_compra = 1 ORDER BY c.cab_fec, c.cab_num, c.cab_id');
    PREPARE s FROM @sql;
    EXECUTE s USING @cc_emp, @cc_tip;
    DEALLOCATE PREPARE s;
  ELSE
    SET @sql = CONCAT('SELECT d.det_cod, IFNULL(a.art_nombre, '''') AS art_nombre, d.det_bod, ',
                      'd.det_cantidad, d.det_cosuni_us, d.det_cosuni, d.det_total_us, d.det_total, ',
                      'd.det_id FROM movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio,
                      ' c ON c.cab_id = d.cab_id LEFT JOIN mae_productos a ',
                      'ON a.empresa = c.empresa AND a.art_codigo = d.det_cod ',
                      'WHERE c.empresa = ? AND c.cab_tip = ? AND c.cab_id = ? ORDER BY d.det_id');
    PREPARE s FROM @sql;
    EXECUTE s USING @cc_emp, @cc_tip, @cc_id;
    DEALLOCATE PREPARE s;
  END IF;
END;
