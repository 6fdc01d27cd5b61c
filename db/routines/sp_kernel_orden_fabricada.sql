-- A production order legalised by its production entry: the order, the
-- header p_orden of the year p_anio_orden of the company p_empresa, takes
-- the entry's and the exit's type and number (p_forma_pago) and the state
-- Fabrica, and the entry p_entrada of the year p_anio names its exit
-- p_salida (cab_bod2). Both documents were saved by the inventory kernel,
-- which checked their month; the order's marks move no stock or amount. For
-- a user with the production module in that company (fn_kernel_derecho,
-- "6"), inside the caller's transaction, which it neither starts nor
-- commits. Only an order of a production-order type (com_inv_odp) still in
-- process (Proceso or Activo), by an entry of a production-entry type
-- (com_inv_edp): the production right reaches no other document's state,
-- payment or second warehouse. Answers one row: orden, 1 when the order was
-- marked, 0 when it is no longer there or no longer in process (the caller
-- then refuses the whole).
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
  DECLARE v_clase INT DEFAULT 0;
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
  SET @ko_tipo = NULL, @ko_estado = NULL, @ko_entrada = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT cab_tip, cab_estado INTO @ko_tipo, @ko_estado FROM movinv_cab_',
                           p_anio_orden, ' WHERE cab_id = ? AND empresa = ?')
    USING p_orden, p_empresa;
  EXECUTE IMMEDIATE CONCAT('SELECT cab_tip INTO @ko_entrada FROM movinv_cab_', p_anio,
                           ' WHERE cab_id = ? AND empresa = ?')
    USING p_entrada, p_empresa;
  -- Plain reads of the types (SELECT ... INTO): a session holding their rows
  -- holds no posting.
  IF @ko_tipo IS NOT NULL THEN
    SELECT COUNT(*) INTO v_clase FROM mae_comprobantes
     WHERE empresa = p_empresa AND com_cod = @ko_tipo AND com_inv_odp = 1;
    IF v_clase = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no es una orden de producción';
    END IF;
  END IF;
  SELECT COUNT(*) INTO v_clase FROM mae_comprobantes
   WHERE empresa = p_empresa AND com_cod = @ko_entrada AND com_inv_edp = 1;
  IF v_clase = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La entrada no es una entrada de producción';
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio_orden,
                           ' SET cab_forma_pago = ?, cab_estado = ''Fabrica''',
                           ' WHERE cab_id = ? AND empresa = ?',
                           ' AND cab_estado IN (''Proceso'', ''Activo'')')
    USING p_forma_pago, p_orden, p_empresa;
  SET v_orden = ROW_COUNT();
  IF v_orden = 1 THEN
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_bod2 = ?',
                             ' WHERE cab_id = ? AND empresa = ?')
      USING p_salida, p_entrada, p_empresa;
  END IF;
  SELECT v_orden AS orden;
END;
