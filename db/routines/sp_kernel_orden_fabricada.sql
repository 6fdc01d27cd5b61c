-- A production order legalised by its production entry: the order, the
-- header p_orden of the year p_anio_orden of the company p_empresa, takes
-- the entry's and the exit's type and number (p_forma_pago) and the state
-- Fabrica, and the entry p_entrada of the year p_anio names its exit
-- p_salida (cab_bod2). Both documents were saved by the inventory kernel,
-- which checked their month; the order's marks move no stock or amount. For
-- a user with the production module in that company (fn_kernel_derecho,
-- "6"), inside the caller's transaction, which it neither starts nor
-- commits. Answers one row: orden, 1 when the order was marked, 0 when it is
-- no longer there (the caller then refuses the whole).
CREATE OR REPLACE PROCEDURE sp_kernel_orden_fabricada(IN p_empresa INT UNSIGNED,
                                                      IN p_anio_orden INT,
                                                      IN p_orden INT UNSIGNED,
                                                      IN p_forma_pago TEXT,
                                                      IN p_anio INT, IN p_entrada INT UNSIGNED,
                                                      IN p_salida INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_orden BIGINT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_orden_fabricada THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_orden_fabricada;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_orden_fabricada = FALSE;
    SET @k_kernel_orden_fabricada = TRUE;
    SAVEPOINT k_kernel_orden_fabricada;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '6') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para legalizar producción en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999
     OR p_anio_orden IS NULL OR p_anio_orden NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio_orden,
                           ' SET cab_forma_pago = ?, cab_estado = ''Fabrica''',
                           ' WHERE cab_id = ? AND empresa = ?')
    USING p_forma_pago, p_orden, p_empresa;
  SET v_orden = ROW_COUNT();
  IF v_orden = 1 THEN
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_bod2 = ?',
                             ' WHERE cab_id = ? AND empresa = ?')
      USING p_salida, p_entrada, p_empresa;
  END IF;
  SELECT v_orden AS orden;
END;
