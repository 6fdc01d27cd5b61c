-- The invoice and the delivery note an order's view types on it, the header
-- p_id of the year p_anio of the company p_empresa: cab_num_fac and
-- cab_num_rem take p_fac and p_rem, its state follows (Factura with an
-- invoice, else Activo) and a note marks it dispatched (Despach), only while
-- the four values are still those the view read (p_fac_antes, p_rem_antes,
-- p_estado_antes, p_fab_antes), so another user's change is not lost;
-- refused on a header whose type is no order (com_pedc). For a
-- user with the sales module in that company (fn_kernel_derecho), inside the
-- caller's transaction, which it neither starts nor commits; figures do not
-- change, so the month's lock does not apply. Answers one row: estado 1
-- changed, 0 not, and mensaje.
CREATE OR REPLACE PROCEDURE sp_kernel_marcar_pedido(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                    IN p_id INT UNSIGNED,
                                                    IN p_fac_antes VARCHAR(25),
                                                    IN p_rem_antes VARCHAR(25),
                                                    IN p_estado_antes VARCHAR(20),
                                                    IN p_fab_antes VARCHAR(20),
                                                    IN p_fac VARCHAR(25), IN p_rem VARCHAR(25))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_marcar_pedido THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_marcar_pedido;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_marcar_pedido = FALSE;
    SET @k_kernel_marcar_pedido = TRUE;
    SAVEPOINT k_kernel_marcar_pedido;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para cambiar pedidos en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  CALL sp_kernel_exigir_pedido(p_empresa, p_anio, p_id);
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_num_fac = ?, cab_num_rem = ?,',
                           ' cab_estado = ?, cab_estado_fab = ?',
                           ' WHERE empresa = ? AND cab_id = ? AND cab_num_fac = ?',
                           ' AND cab_num_rem = ? AND cab_estado = ? AND cab_estado_fab = ?')
    USING p_fac, p_rem, IF(IFNULL(p_fac, '') = '', 'Activo', 'Factura'),
          IF(IFNULL(p_rem, '') = '', p_fab_antes, 'Despach'), p_empresa, p_id, p_fac_antes,
          p_rem_antes, p_estado_antes, p_fab_antes;
  IF ROW_COUNT() = 1 THEN
    SELECT 1 AS estado, 'El pedido quedó marcado' AS mensaje;
  ELSE
    SELECT 0 AS estado, 'El pedido fue modificado por otro usuario' AS mensaje;
  END IF;
END;
