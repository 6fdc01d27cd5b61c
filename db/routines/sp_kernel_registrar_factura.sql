-- The registry row of an invoice saved by the inventory kernel (the invoices
-- of the registry, movinv_rel_facturas): the header p_cab of the year p_anio
-- of the company p_empresa, of a type that invoices (com_fac 1), takes its row
-- with its own type, number and date, and the zone, seller, branch, cost
-- centre and project given. For a user with the sales module in the company
-- (fn_kernel_derecho, "5"), inside the caller's transaction, which it neither
-- starts nor commits; refused, writing nothing, for a header that is not the
-- company's invoice, of a locked month, or whose electronic record the
-- authority accepted (its registry row is the one its save wrote, and the
-- program registers no invoice after its signing).
CREATE OR REPLACE PROCEDURE sp_kernel_registrar_factura(IN p_empresa INT UNSIGNED,
                                                        IN p_anio INT, IN p_cab INT UNSIGNED,
                                                        IN p_zona VARCHAR(5),
                                                        IN p_vendedor BIGINT UNSIGNED,
                                                        IN p_suc VARCHAR(5), IN p_cen VARCHAR(5),
                                                        IN p_proy VARCHAR(5))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_registrar_factura THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_registrar_factura;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_registrar_factura = FALSE;
    SET @k_kernel_registrar_factura = TRUE;
    SAVEPOINT k_kernel_registrar_factura;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para registrar facturas en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET @kf_bloqueo = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT teskalfbloqueo(c.empresa, YEAR(c.cab_fec), MONTH(c.cab_fec))',
                           ' INTO @kf_bloqueo FROM movinv_cab_', p_anio, ' c',
                           ' JOIN mae_comprobantes m ON m.empresa = c.empresa',
                           ' AND m.com_cod = c.cab_tip AND m.com_fac = 1',
                           ' WHERE c.empresa = ? AND c.cab_id = ?')
    USING p_empresa, p_cab;
  IF @kf_bloqueo IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La factura ya no existe';
  END IF;
  IF @kf_bloqueo = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes de la factura está bloqueado';
  END IF;
  IF fn_kernel_fe_aceptado(p_empresa, p_anio, p_cab) THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede cambiar. Corríjalo con una nota crédito o débito.';
  END IF;
  EXECUTE IMMEDIATE CONCAT(
    'INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, ffac,',
    ' fac_zona, fac_vendedor, fac_suc, fac_cen, fac_proy)',
    ' SELECT empresa, ?, cab_id, cab_tip, cab_num, cab_fec, ?, ?, ?, ?, ? FROM movinv_cab_',
    p_anio, ' WHERE empresa = ? AND cab_id = ?')
    USING p_anio, IFNULL(p_zona, ''), IFNULL(p_vendedor, 0), IFNULL(p_suc, ''),
          IFNULL(p_cen, ''), IFNULL(p_proy, ''), p_empresa, p_cab;
END;
