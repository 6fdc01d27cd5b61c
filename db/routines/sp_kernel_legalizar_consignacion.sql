-- The marks a consignment legalisation leaves on the movements it takes, of
-- the year p_anio of the company p_empresa, each one call for one line
-- p_det of the company's documents (another company's line changes
-- nothing), for a user with the stock module in that company
-- (fn_kernel_derecho, "4"), inside the caller's transaction, which it neither
-- starts nor commits; the legalisation voucher itself is saved by the
-- inventory kernel, which checks its month. Each answers one row: filas,
-- the lines changed.
--
-- sp_kernel_legalizar_entrada: the consignment entry's line names the
-- voucher (p_tipo, p_numero) and adds p_cantidad to what it legalised;
-- refused for a line of a document that is not active or not in a
-- consignment warehouse (mae_bodegas.consigna), and for a quantity that is
-- not positive or passes what the line has pending.
CREATE OR REPLACE PROCEDURE sp_kernel_legalizar_entrada(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                        IN p_det INT UNSIGNED,
                                                        IN p_tipo VARCHAR(5),
                                                        IN p_numero VARCHAR(18),
                                                        IN p_cantidad DECIMAL(18, 4))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_legalizar_entrada THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_legalizar_entrada;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_legalizar_entrada = FALSE;
    SET @k_kernel_legalizar_entrada = TRUE;
    SAVEPOINT k_kernel_legalizar_entrada;
  END;
  CALL sp_kernel_consignacion_derecho(p_empresa, p_anio);
  SET @kv_linea = NULL, @kv_pendiente = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*), MAX(IF(c.cab_estado = ''Activo'' AND b.cod IS NOT',
                           ' NULL, d.det_cantidad - d.det_cantidad_leg, NULL))',
                           ' INTO @kv_linea, @kv_pendiente FROM movinv_det_', p_anio,
                           ' d JOIN movinv_cab_', p_anio, ' c ON c.cab_id = d.cab_id',
                           ' LEFT JOIN mae_bodegas b ON b.empresa = c.empresa',
                           ' AND b.cod = d.det_bod AND b.consigna = 1',
                           ' WHERE c.empresa = ? AND d.det_id = ?')
    USING p_empresa, p_det;
  IF @kv_linea > 0 AND @kv_pendiente IS NULL THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La línea no es de una entrada activa en una bodega de consignación';
  END IF;
  IF @kv_linea > 0 AND (p_cantidad IS NULL OR p_cantidad <= 0 OR p_cantidad > @kv_pendiente) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La cantidad a legalizar NO puede ser mayor al saldo por legalizar';
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio,
                           ' c ON c.cab_id = d.cab_id SET d.det_com_leg = ?, d.det_num_leg = ?,',
                           ' d.det_cantidad_leg = d.det_cantidad_leg + ?',
                           ' WHERE c.empresa = ? AND d.det_id = ?')
    USING p_tipo, p_numero, p_cantidad, p_empresa, p_det;
  SELECT ROW_COUNT() AS filas;
END;

-- sp_kernel_mover_venta: a sale of consigned goods, legalised whole, names
-- the voucher, takes p_cantidad as legalised and moves to the legalising
-- warehouse p_bodega; refused in a locked month or a closed year of the
-- sale (its stock by warehouse changes), for a line that is not of an
-- active invoice (com_fac) in a consignment warehouse, for a quantity other
-- than the sale's, and for a warehouse the company does not have.
CREATE OR REPLACE PROCEDURE sp_kernel_mover_venta(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                  IN p_det INT UNSIGNED, IN p_tipo VARCHAR(5),
                                                  IN p_numero VARCHAR(18),
                                                  IN p_cantidad DECIMAL(18, 4),
                                                  IN p_bodega INT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_mover_venta THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_mover_venta;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_mover_venta = FALSE;
    SET @k_kernel_mover_venta = TRUE;
    SAVEPOINT k_kernel_mover_venta;
  END;
  CALL sp_kernel_consignacion_derecho(p_empresa, p_anio);
  CALL sp_kernel_linea_abierta(p_empresa, p_anio, p_det);
  CALL sp_kernel_linea_venta(p_empresa, p_anio, p_det, TRUE);
  IF @kv_linea > 0 AND (p_cantidad IS NULL OR p_cantidad <> @kv_cantidad) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La cantidad no es la de la venta';
  END IF;
  SET @kv_bodega = 0;
  SELECT COUNT(*) INTO @kv_bodega FROM mae_bodegas WHERE empresa = p_empresa AND cod = p_bodega;
  IF @kv_linea > 0 AND @kv_bodega = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La bodega que legaliza no existe';
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio,
                           ' c ON c.cab_id = d.cab_id SET d.det_com_leg = ?, d.det_num_leg = ?,',
                           ' d.det_cantidad_leg = ?, d.det_bod = ?',
                           ' WHERE c.empresa = ? AND d.det_id = ?')
    USING p_tipo, p_numero, p_cantidad, p_bodega, p_empresa, p_det;
  SELECT ROW_COUNT() AS filas;
END;

-- sp_kernel_costo_venta: a moved sale's cost in force in its new warehouse,
-- p_cosuni and p_total; refused in a locked month or a closed year of the
-- sale, and for a line that is not of an active invoice (com_fac) a
-- legalisation moved (det_com_leg).
CREATE OR REPLACE PROCEDURE sp_kernel_costo_venta(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                  IN p_det INT UNSIGNED,
                                                  IN p_cosuni DECIMAL(18, 4),
                                                  IN p_total DECIMAL(18, 2))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_costo_venta THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_costo_venta;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_costo_venta = FALSE;
    SET @k_kernel_costo_venta = TRUE;
    SAVEPOINT k_kernel_costo_venta;
  END;
  CALL sp_kernel_consignacion_derecho(p_empresa, p_anio);
  CALL sp_kernel_linea_abierta(p_empresa, p_anio, p_det);
  CALL sp_kernel_linea_venta(p_empresa, p_anio, p_det, FALSE);
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio,
                           ' c ON c.cab_id = d.cab_id SET d.det_cosuni = ?, d.det_total = ?',
                           ' WHERE c.empresa = ? AND d.det_id = ?')
    USING p_cosuni, p_total, p_empresa, p_det;
  SELECT ROW_COUNT() AS filas;
END;

-- The checks the three share: the caller's right and a year of four digits
-- (run with their rights; sessions do not run them).
CREATE OR REPLACE PROCEDURE sp_kernel_consignacion_derecho(IN p_empresa INT UNSIGNED,
                                                           IN p_anio INT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF NOT fn_kernel_derecho(p_empresa, '4') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para legalizar consignaciones en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
END;

-- A line of the company's documents that is a sale a consignment
-- legalisation takes: of an active invoice (com_fac), in a consignment
-- warehouse while it is not moved (p_por_mover), moved by a legalisation
-- (det_com_leg) once it is. @kv_linea tells whether the line is the
-- company's (another company's line is left to change nothing),
-- @kv_cantidad the sale's quantity.
CREATE OR REPLACE PROCEDURE sp_kernel_linea_venta(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                  IN p_det INT UNSIGNED, IN p_por_mover BOOLEAN)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SET @kv_linea = 0, @kv_venta = NULL, @kv_cantidad = NULL;
  -- Plain reads of the type and the warehouse (SELECT ... INTO): a session
  -- holding their rows holds no legalisation.
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*), MAX(c.cab_estado = ''Activo'' AND m.com_cod IS NOT',
                           ' NULL AND IF(?, b.cod IS NOT NULL, d.det_com_leg <> '''')),',
                           ' MAX(ABS(d.det_cantidad)) INTO @kv_linea, @kv_venta, @kv_cantidad',
                           ' FROM movinv_det_', p_anio, ' d JOIN movinv_cab_', p_anio,
                           ' c ON c.cab_id = d.cab_id LEFT JOIN mae_comprobantes m',
                           ' ON m.empresa = c.empresa AND m.com_cod = c.cab_tip AND m.com_fac = 1',
                           ' LEFT JOIN mae_bodegas b ON b.empresa = c.empresa',
                           ' AND b.cod = d.det_bod AND b.consigna = 1',
                           ' WHERE c.empresa = ? AND d.det_id = ?')
    USING p_por_mover, p_empresa, p_det;
  IF @kv_linea > 0 AND NOT @kv_venta THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La línea no es de una venta en consignación activa';
  END IF;
END;

-- A line of the company's documents whose document's month is open.
CREATE OR REPLACE PROCEDURE sp_kernel_linea_abierta(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                    IN p_det INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SET @kv_bloqueo = 0;
  EXECUTE IMMEDIATE CONCAT('SELECT IFNULL(MAX(teskalfbloqueo(c.empresa, YEAR(c.cab_fec),',
                           ' MONTH(c.cab_fec))), 0) INTO @kv_bloqueo FROM movinv_det_', p_anio,
                           ' d JOIN movinv_cab_', p_anio, ' c ON c.cab_id = d.cab_id',
                           ' WHERE c.empresa = ? AND d.det_id = ?')
    USING p_empresa, p_det;
  IF @kv_bloqueo = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes de la venta está bloqueado';
  END IF;
END;
