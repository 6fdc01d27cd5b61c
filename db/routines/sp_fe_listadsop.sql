-- Support documents of purchases of a voucher type.
CREATE OR REPLACE PROCEDURE sp_fe_listadsop(IN p_empresa BIGINT, IN p_desde VARCHAR(10),
                                            IN p_hasta VARCHAR(10), IN p_tipo VARCHAR(5),
                                            IN p_num VARCHAR(18), IN p_nit BIGINT UNSIGNED,
                                            IN p_estado VARCHAR(1))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_fe_lista_cab(p_empresa, p_desde, p_hasta, p_tipo, p_num, p_nit, p_estado, '');
END;
