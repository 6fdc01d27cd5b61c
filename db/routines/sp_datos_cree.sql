-- The special self-withholding of a company (income tax withheld on its own
-- sales): mode 1 gives the advance account (debit) and the rate, mode 2 the
-- liability account (credit); one row, `puc_cod` and `tarifa`, and none for a
-- company that does not withhold or has no accounts given. The accounts are
-- the same every year; the year and the third argument are the callers'.
CREATE OR REPLACE PROCEDURE sp_datos_cree(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                          IN p_otro INT, IN p_modo INT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT IF(p_modo = 1, a.are_puc_anticipo, a.are_puc_autoret) AS puc_cod,
         a.are_por AS tarifa
    FROM empresas e JOIN mae_autoret_especial a ON a.empresa = e.cod
   WHERE e.cod = p_empresa AND e.autoret = 1 AND p_modo IN (1, 2);
END;
