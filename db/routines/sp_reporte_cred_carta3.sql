-- The lines of the act of voluntary surrender and the sales contract (templates CREDCARTA3
-- and CREDCARTA4, on the same lines) of a credit
-- (company, credit id), as sp_reporte_cred_lineas gives them.
CREATE OR REPLACE PROCEDURE sp_reporte_cred_carta3(IN p_empresa INT UNSIGNED,
                                                   IN p_credito BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_reporte_cred_lineas(p_empresa, p_credito);
END;
