-- The production monitor's step of an order, the header p_id of the year
-- p_anio of the company p_empresa: its state (cab_estado_fab) from p_antes to
-- p_nuevo and, when the step dispatched it (p_rem_tipo given), the delivery
-- note made for it as its control document and its note (cab_num_rem);
-- refused on a header whose type is no order (com_pedc). For a
-- user with the sales module in that company (fn_kernel_derecho), inside the
-- caller's transaction, which it neither starts nor commits; figures do not
-- change, so the month's lock does not apply. Answers one row: estado 1
-- changed, 0 not (the order is gone or another user moved it), and mensaje.
CREATE OR REPLACE PROCEDURE sp_kernel_estado_pedido(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                    IN p_id INT UNSIGNED,
                                                    IN p_antes VARCHAR(20),
                                                    IN p_nuevo VARCHAR(20),
                                                    IN p_rem_tipo VARCHAR(5),
                                                    IN p_rem_num VARCHAR(18),
                                                    IN p_rem_fecha DATE)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_estado_pedido THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_estado_pedido;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_estado_pedido = FALSE;
    SET @k_kernel_estado_pedido = TRUE;
    SAVEPOINT k_kernel_estado_pedido;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para cambiar pedidos en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  CALL sp_kernel_exigir_pedido(p_empresa, p_anio, p_id);
  IF IFNULL(p_rem_tipo, '') = '' THEN
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_estado_fab = ?',
                             ' WHERE empresa = ? AND cab_id = ? AND cab_estado_fab = ?')
      USING p_nuevo, p_empresa, p_id, p_antes;
  ELSE
    -- The note's type and number are kept at their widths, 5 and 18, with
    -- their trailing blanks, as the note's answer hands them.
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_estado_fab = ?,',
                             ' cab_ctrl_doc = RPAD(?, 5, '' ''),',
                             ' cab_ctrl_num = RPAD(?, 18, '' ''), cab_ctrl_ven = ?,',
                             ' cab_num_rem = CONCAT(RPAD(?, 5, '' ''), '' '', RPAD(?, 18, '' ''))',
                             ' WHERE empresa = ? AND cab_id = ? AND cab_estado_fab = ?')
      USING p_nuevo, p_rem_tipo, p_rem_num, p_rem_fecha, p_rem_tipo, p_rem_num, p_empresa, p_id,
            p_antes;
  END IF;
  IF ROW_COUNT() = 1 THEN
    SELECT 1 AS estado, 'El pedido cambió de estado' AS mensaje;
  ELSE
    SELECT 0 AS estado, 'El pedido ya cambió de estado' AS mensaje;
  END IF;
END;
