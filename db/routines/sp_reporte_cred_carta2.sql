-- The lines of the dealer's approval letter (template CREDCARTA2) of a credit
-- (company, credit id), as sp_reporte_cred_lineas gives them.
CREATE OR REPLACE PROCEDURE sp_reporte_cred_carta2(IN p_empresa INT UNSIGNED,
                                                   IN p_credito BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_reporte_cred_lineas(p_empresa, p_credito);
END;
