-- The history of one serial in a year: every voucher line that moved it, with
-- its product and the vehicle data recorded on that move, in date order, the
-- voucher date as the report writes it (yyyy/mm/dd).
-- Annulled vouchers are left out; a blank serial gives no rows. Read through
-- the serial's key (ix_movinv_ser_serie_det).
CREATE OR REPLACE PROCEDURE sp_consulta_serie(IN p_empresa INT UNSIGNED, IN p_ano INT,
                                              IN p_serie VARCHAR(50))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()
                  AND TABLE_NAME = CONCAT('movinv_det_', p_ano)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento';
  END IF;
  SET @csr_empresa = p_empresa, @csr_serie = RTRIM(IFNULL(p_serie, ''));
  SET @csr_sql = REPLACE(CONCAT(
    'SELECT d.det_cod AS tmp_cod, IFNULL(p.art_nombre, '''') AS tmp_nom, ',
    's.ser_marca AS tmp_marca, s.ser_motor AS tmp_motor, s.ser_chasis AS tmp_chasis, ',
    's.ser_color AS tmp_color, s.ser_anof AS tmp_anof, s.ser_anom AS tmp_anom, ',
    'c.cab_tip AS tmp_ctip, c.cab_num AS tmp_cnum, ',
    'DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'') AS tmp_cfec ',
    'FROM movinv_ser_YYYY s JOIN movinv_det_YYYY d ON d.det_id = s.det_id ',
    'JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id ',
    'LEFT JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod ',
    'WHERE ? <> '''' AND s.ser_serie = ? AND c.empresa = ? AND c.cab_estado <> ''Anulado'' ',
    'ORDER BY c.cab_fec, c.cab_id, d.det_id, s.ser_id'), 'YYYY', p_ano);
  PREPARE s FROM @csr_sql;
  EXECUTE s USING @csr_serie, @csr_serie, @csr_empresa;
  DEALLOCATE PREPARE s;
END;
