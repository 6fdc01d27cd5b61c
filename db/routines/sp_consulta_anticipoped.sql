-- The advances and payments received against a customer order: one row per
-- credit line of the company's 'Activo' vouchers of p_anio whose control
-- document is the order (type p_tip, number p_num) and whose third party is
-- the customer p_nit. Column tmp_valor, the amount received (credit less
-- debit of the line). A year without accounting tables fails with the
-- server's "no such table".
CREATE OR REPLACE PROCEDURE sp_consulta_anticipoped(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                    IN p_nit BIGINT UNSIGNED,
                                                    IN p_tip VARCHAR(5), IN p_num VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_anio IS NULL OR p_anio < 1000 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  PREPARE s FROM CONCAT(
    'SELECT CAST(d.lmov_credito - d.lmov_debito AS DECIMAL(18,2)) AS tmp_valor,',
    ' c.mov_tipo, c.mov_num, DATE_FORMAT(c.mov_fec, ''%Y/%m/%d'') AS mov_fec',
    ' FROM movctb_doc_', p_anio, ' o',
    ' JOIN movctb_det_', p_anio, ' d ON d.mov_id = o.mov_id AND d.lmov_id = o.lmov_id',
    ' JOIN movctb_cab_', p_anio, ' c ON c.id = d.mov_id',
    ' WHERE o.ldoc_tipdoc = ? AND o.ldoc_num = ? AND d.lmov_ter = ? AND c.empresa = ?',
    '   AND c.mov_estado = ''Activo'' AND d.lmov_credito > d.lmov_debito',
    ' ORDER BY c.mov_fec, c.id, d.lmov_id');
  EXECUTE s USING TRIM(IFNULL(p_tip, '')), TRIM(IFNULL(p_num, '')), p_nit, p_empresa;
  DEALLOCATE PREPARE s;
END;
