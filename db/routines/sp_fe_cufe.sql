-- The CUFE of a stored invoice (header p_cab_id of the year p_anio of the
-- company p_empresa) and the text of its QR code, as its XML states them
-- (sp_fe_totales): one row, columns cufe and codqr. Runs inside the invoice
-- save's transaction: it never commits.
CREATE OR REPLACE PROCEDURE sp_fe_cufe(IN p_empresa INT UNSIGNED, IN p_anio SMALLINT UNSIGNED,
                                       IN p_cab_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_fe_totales(p_anio, p_cab_id, NULL);
  IF (SELECT empresa FROM tt_fe_cab) <> p_empresa THEN
    DROP TEMPORARY TABLE tt_fe_cab, tt_fe_lineas, tt_fe_impuestos;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La factura no es de la empresa';
  END IF;
  SELECT cufe,
         CONCAT('NroFactura=', numfac, '\n', 'NitFacturador=', nitofe, '\n', 'NitAdquiriente=',
                numadq, '\n', 'FechaFactura=', DATE_FORMAT(cab_fec, '%Y-%m-%d'), '\n',
                'ValorTotalFactura=', valtot, '\n', 'CUFE=', cufe, '\n', 'URL=', qr_url)
           AS codqr
    FROM tt_fe_cab;
  DROP TEMPORARY TABLE tt_fe_cab, tt_fe_lineas, tt_fe_impuestos;
END;
