-- The sales a sales query of the company fetched, into its station sales
-- (sp_eds_importar_ventas).
CREATE OR REPLACE PROCEDURE sp_eds_facturas(IN p_empresa INT UNSIGNED,
                                            IN p_consulta BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_eds_importar_ventas(p_empresa, p_consulta, 'sales');
END;
