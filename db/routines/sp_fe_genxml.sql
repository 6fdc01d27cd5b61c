-- The XML of a stored sales invoice (p_tipo '01') into its electronic record:
-- sp_fe_genxml_ubl builds it, with the software PIN p_pin.
CREATE OR REPLACE PROCEDURE sp_fe_genxml(IN p_anio SMALLINT UNSIGNED, IN p_cab_id INT UNSIGNED,
                                         IN p_tipo VARCHAR(2), IN p_pin VARCHAR(512))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_tipo IS NULL OR p_tipo <> '01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tipo de documento electrónico no soportado';
  END IF;
  CALL sp_fe_genxml_ubl(p_anio, p_cab_id, 'F', p_pin);
END;
