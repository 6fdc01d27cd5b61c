-- The order marks' guard: sp_kernel_exigir_pedido(empresa, año, id) refuses
-- a stored header of the year p_anio that is not of an order's type ("El
-- documento no es un pedido"): on another document the columns the marks
-- write are its state and its links (a voided invoice would be made active).
-- A header that is gone passes: the caller's update then finds no row.
-- Plain reads (SELECT ... INTO): a locking one would let a session holding
-- the type's row hold the caller.
CREATE OR REPLACE PROCEDURE sp_kernel_exigir_pedido(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                    IN p_id INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SET @kp_tipo = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT cab_tip INTO @kp_tipo FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_id = ?')
    USING p_empresa, p_id;
  IF @kp_tipo IS NOT NULL THEN
    SELECT COUNT(*) INTO @kp_pedido FROM mae_comprobantes
     WHERE empresa = p_empresa AND com_cod = @kp_tipo AND com_pedc = 1;
    IF @kp_pedido = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no es un pedido';
    END IF;
  END IF;
END;
