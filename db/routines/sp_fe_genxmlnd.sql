-- The XML of a stored debit note into its electronic record: sp_fe_genxml_ubl
-- builds it.
CREATE OR REPLACE PROCEDURE sp_fe_genxmlnd(IN p_anio SMALLINT UNSIGNED, IN p_cab_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
  CALL sp_fe_genxml_ubl(p_anio, p_cab_id, 'D');
