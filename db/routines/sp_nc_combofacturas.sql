-- The invoices a credit or debit note may be made against: the customer's
-- active invoices of the year (types with com_fac 1) with
-- some unit (line, lot or serial) the credit notes did not return whole, as
-- the units keep it (sp_kernel_marcar_devuelto), and that no active credit
-- note of the customer in the same year's table annulled (its reason, kept in
-- cab_banco_recaudo, beginning with "2"; the invoice named as its control
-- document); cab_tip, cab_num, cab_fec (yyyy/mm/dd), cab_id, by date and
-- number. With p_devueltas 1 (the travel note) the invoices the notes
-- returned whole are offered too: their lines then show nothing left.
CREATE OR REPLACE PROCEDURE sp_nc_combofacturas(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                IN p_nit BIGINT UNSIGNED, IN p_devueltas TINYINT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_anio IS NULL OR p_anio < 1000 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET @nc_emp = p_empresa, @nc_nit = p_nit;
  SET @nc_sql = REPLACE(CONCAT(
    'SELECT f.cab_tip, f.cab_num, DATE_FORMAT(f.cab_fec, ''%Y/%m/%d'') AS cab_fec, f.cab_id',
    '  FROM movinv_cab_YYYY f JOIN mae_comprobantes m ON m.empresa = f.empresa',
    '   AND m.com_cod = f.cab_tip AND m.com_fac = 1',
    ' WHERE f.empresa = ? AND f.cab_nit = ? AND f.cab_estado = ''Activo''',
    IF(p_devueltas = 1, '', CONCAT(
    '   AND EXISTS (SELECT 1 FROM movinv_det_YYYY d',
    '     LEFT JOIN movinv_lot_YYYY l ON l.cab_id = d.cab_id AND l.det_id = d.det_id',
    '     LEFT JOIN movinv_ser_YYYY s ON s.cab_id = d.cab_id AND s.det_id = d.det_id',
    '      AND l.lot_id IS NULL',
    '    WHERE d.cab_id = f.cab_id',
    '      AND IF(l.lot_id IS NOT NULL, ABS(l.lot_cantidad) - l.lot_cant_dev,',
    '          IF(s.ser_id IS NOT NULL, 1 - s.ser_cant_dev,',
    '             ABS(d.det_cantidad) - d.det_cant_dev)) > 0)')),
    '   AND NOT EXISTS (SELECT 1 FROM movinv_cab_YYYY n JOIN mae_comprobantes mn',
    '     ON mn.empresa = n.empresa AND mn.com_cod = n.cab_tip AND mn.com_not = 1',
    '    AND mn.com_fac_tiponot = ''C''',
    '    WHERE n.empresa = f.empresa AND n.cab_nit = f.cab_nit AND n.cab_estado = ''Activo''',
    '      AND n.cab_ctrl_doc = f.cab_tip AND n.cab_ctrl_num = f.cab_num',
    '      AND SUBSTRING(n.cab_banco_recaudo, 1, 1) = ''2'')',
    ' ORDER BY f.cab_fec, f.cab_num, f.cab_id'), 'YYYY', p_anio);
  PREPARE nc_st FROM @nc_sql;
  EXECUTE nc_st USING @nc_emp, @nc_nit;
  DEALLOCATE PREPARE nc_st;
END;
