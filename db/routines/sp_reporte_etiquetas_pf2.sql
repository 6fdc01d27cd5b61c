-- The production labels of a document (company, year, header id): one row per
-- lot of its lines, in the order the lots were stored, with what a label
-- prints of its product (name, weight, barcode, storage text and its length,
-- ingredients), of its lot (lot, quantity, production and expiry dates as
-- yyyy/mm/dd) and of the line's legalising voucher. The rows of a line's
-- production details and photographs (lot_famp1_id or lot_famp1_idimg set)
-- are no lots. A year without tables answers the missing table's error.
CREATE OR REPLACE PROCEDURE sp_reporte_etiquetas_pf2(IN p_empresa INT UNSIGNED,
                                                     IN p_ano INT,
                                                     IN p_cab_id INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_ano < 1900 OR p_ano > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET @sql_etiquetas = REPLACE(
    'SELECT d.det_cod, IFNULL(p.art_nombre, '''') AS art_nombre,
            TRIM(TRAILING ''.'' FROM TRIM(TRAILING ''0'' FROM CAST(IFNULL(p.art_peso, 0) AS CHAR))) AS art_peso,
            IFNULL(p.art_barras, '''') AS cod_barra, l.lot_lote, l.lot_cantidad,
            IFNULL(DATE_FORMAT(l.lot_fecprod, ''%Y/%m/%d''), '''') AS lot_fecprod,
            IFNULL(DATE_FORMAT(IFNULL(l.lot_fecven, l.lot_vence), ''%Y/%m/%d''), '''') AS lot_fecven,
            d.det_com_leg, d.det_num_leg,
            IFNULL(p.art_text_etiqtemp, '''') AS art_text_etiqtemp,
            CHAR_LENGTH(IFNULL(p.art_text_etiqtemp, '''')) AS ltext,
            IFNULL(p.ingredientes, '''') AS ingredientes
       FROM movinv_lot_YYYY l
       JOIN movinv_det_YYYY d ON d.det_id = l.det_id AND d.cab_id = l.cab_id
       JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id
       LEFT JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod
      WHERE c.empresa = ? AND c.cab_id = ? AND l.lot_famp1_id = 0 AND l.lot_famp1_idimg = 0
      ORDER BY l.lot_id', 'YYYY', p_ano);
  PREPARE s FROM @sql_etiquetas;
  EXECUTE s USING p_empresa, p_cab_id;
  DEALLOCATE PREPARE s;
END;
