-- The CUDE of a stored credit or debit note (header p_cab_id of the year
-- p_anio of the company p_empresa) and the text of its QR code: the CUFE's
-- fields in the CUFE's order, the software PIN p_pin (the program opens it
-- from fe_config.fe_sw_pin, kept sealed) in place of the technical key, as
-- sp_fe_totales hashes it. One row, columns cude and codqr. It never commits.
CREATE OR REPLACE PROCEDURE sp_fe_cude(IN p_empresa INT UNSIGNED, IN p_anio SMALLINT UNSIGNED,
                                       IN p_cab_id INT UNSIGNED, IN p_pin VARCHAR(512))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_fe_totales(p_anio, p_cab_id, IFNULL(p_pin, ''));
  IF (SELECT empresa FROM tt_fe_cab) <> p_empresa THEN
    DROP TEMPORARY TABLE tt_fe_cab, tt_fe_lineas, tt_fe_impuestos;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La nota no es de la empresa';
  END IF;
  UPDATE tt_fe_cab SET cufe = cude;
  SELECT cufe AS cude,
         CONCAT('NroFactura=', numfac, '\n', 'NitFacturador=', nitofe, '\n', 'NitAdquiriente=',
                numadq, '\n', 'FechaFactura=', DATE_FORMAT(cab_fec, '%Y-%m-%d'), '\n',
                'ValorTotalFactura=', valtot, '\n', 'CUDE=', cufe, '\n', 'URL=',
                CONCAT(IF(ambiente = '1', 'https://catalogo-vpfe.dian.gov.co',
                          'https://catalogo-vpfe-hab.dian.gov.co'),
                       '/document/searchqr?documentkey=', cufe))
           AS codqr
    FROM tt_fe_cab;
  DROP TEMPORARY TABLE tt_fe_cab, tt_fe_lineas, tt_fe_impuestos;
END;
