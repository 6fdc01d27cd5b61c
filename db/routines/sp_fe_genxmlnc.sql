-- The XML of a stored credit note into its electronic record: sp_fe_genxml_ubl
-- builds it, with the software PIN p_pin.
CREATE OR REPLACE PROCEDURE sp_fe_genxmlnc(IN p_anio SMALLINT UNSIGNED, IN p_cab_id INT UNSIGNED,
                                           IN p_pin VARCHAR(512))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
  CALL sp_fe_genxml_ubl(p_anio, p_cab_id, 'C', p_pin);
