-- Stock of a product in a warehouse at a date, as the line checks read it:
-- the saved lines of the date's year counted as the stock card counts them
-- (documents 'Activo', 'Retorno' or 'Factura', but for an invoice's lines of
-- goods a delivery note took out)
-- plus the unsaved captures of the company dated today (the server's day) or
-- the date. One row: the balance, the magnitude of cost / balance cut to two
-- decimals, and the cost; zeros when there is no balance or the year has no
-- movement tables.
CREATE OR REPLACE PROCEDURE sp_consulta_saldoinv_fecha(IN p_empresa INT, IN p_ano INT,
                                                       IN p_art VARCHAR(20), IN p_bod INT,
                                                       IN p_fecha DATE)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_ano IS NULL OR p_ano < 1900 OR p_ano > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET @si_empresa = p_empresa, @si_art = RTRIM(IFNULL(p_art, '')), @si_bod = p_bod,
      @si_fecha = p_fecha, @si_saldo = 0, @si_costo = 0;
  IF EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()
              AND TABLE_NAME = CONCAT('movinv_cab_', p_ano)) THEN
    SET @si_sql = REPLACE(CONCAT(
      'SELECT IFNULL(SUM(d.det_cantidad), 0), IFNULL(SUM(d.det_total), 0) ',
      '- IFNULL(ABS(SUM(d.det_desc_val)), 0) INTO @si_saldo, @si_costo ',
      'FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id ',
      'LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip ',
      'WHERE (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR m.com_not = 1) ',
      'AND c.empresa = ? AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'') ',
      'AND d.det_de_remision = 0 ',
      'AND d.det_cod = ? AND d.det_bod = ? AND c.cab_fec <= ?'), 'YYYY', p_ano);
    PREPARE s FROM @si_sql;
    EXECUTE s USING @si_empresa, @si_art, @si_bod, @si_fecha;
    DEALLOCATE PREPARE s;
  END IF;
  SELECT @si_saldo + IFNULL(SUM(IF(x.sale, -k.cantidad, k.cantidad)), 0),
         @si_costo + IFNULL(SUM(IF(x.sale, -k.total, k.total) - k.descuento), 0)
    INTO @si_saldo, @si_costo
    FROM tmp_existencias_captura k
    JOIN tmp_cabeza t ON t.tmp_id = k.tmp_id
    JOIN (SELECT empresa, com_cod, (com_inv = 1 AND com_inv_tip_doc = 'Salida') OR com_fac = 1
                 OR com_rem = 1 AS sale
            FROM mae_comprobantes WHERE com_inv = 1 OR com_fac = 1 OR com_rem = 1 OR com_not = 1) x
      ON x.empresa = t.tmp_empresa AND x.com_cod = t.tmp_comp
   WHERE t.tmp_empresa = p_empresa AND k.tmp_bod = p_bod AND k.tmp_cod = RTRIM(IFNULL(p_art, ''))
     AND (t.tmp_fecha = CURDATE() OR t.tmp_fecha = p_fecha);
  SELECT CAST(@si_saldo AS DECIMAL(16,4)) AS tmp_saldo,
         CAST(IF(@si_saldo = 0, 0, TRUNCATE(ABS(@si_costo) / ABS(@si_saldo), 2)) AS DECIMAL(16,2))
           AS tmp_costou,
         CAST(IF(@si_saldo = 0, 0, @si_costo) AS DECIMAL(18,2)) AS tmp_costot;
END;
