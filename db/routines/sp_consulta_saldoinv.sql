-- Stock of a product in a warehouse over the whole year: the balance at the
-- year's last day as sp_consulta_saldoinv_fecha counts it (the code as the
-- line holds it, trailing blanks aside). One row: tmp_saldo, tmp_costou,
-- tmp_costot.
CREATE OR REPLACE PROCEDURE sp_consulta_saldoinv(IN p_empresa INT, IN p_ano INT,
                                                 IN p_art VARCHAR(20), IN p_bod INT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_consulta_saldoinv_fecha(p_empresa, p_ano, p_art, p_bod,
                                  MAKEDATE(p_ano + 1, 1) - INTERVAL 1 DAY);
END;
