-- The administrator's replacement of a party in a year's books, p_viejo by
-- p_nuevo in the company p_empresa's vouchers of the year p_anio (their
-- header's party and their lines') and inventory documents (their party and
-- their seller). For a user with the tools' right in that company
-- (fn_kernel_derecho, "Y"), inside the caller's transaction, which it neither
-- starts nor commits; refused, changing nothing, when p_nuevo is no party of
-- the masters (as the form asks) or when p_viejo is the party or the seller
-- of a document whose electronic record the authority accepted (its party
-- stays what the authority took; a note corrects it). Each statement runs
-- whatever the one
-- before found: a table the year lacks is passed over and the next statement
-- runs, so what the others changed stays. Answers one row: filas, the rows
-- changed.
CREATE OR REPLACE PROCEDURE sp_kernel_cambiar_tercero(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                      IN p_viejo BIGINT UNSIGNED,
                                                      IN p_nuevo BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_filas BIGINT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_cambiar_tercero THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_cambiar_tercero;
      END;
    END IF;
    RESIGNAL;
  END;
  -- The step reached, for the caller's message of a failure.
  SET @kt_paso = 'CAMBIAR CAB CONTABIL';
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_cambiar_tercero = FALSE;
    SET @k_kernel_cambiar_tercero = TRUE;
    SAVEPOINT k_kernel_cambiar_tercero;
  END;
  IF NOT fn_kernel_derecho(p_empresa, 'Y') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para corregir comprobantes en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SELECT COUNT(*) INTO @kt_tercero FROM mae_terceros WHERE TER_NIT = p_nuevo;
  IF @kt_tercero = 0 THEN
    SET @kt_texto = CONCAT('El tercero ', IFNULL(p_nuevo, ''), ' no existe');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @kt_texto;
  END IF;
  -- A table the year lacks: that statement is passed over (1146).
  BEGIN
    DECLARE v_falta BOOL DEFAULT FALSE;
    DECLARE CONTINUE HANDLER FOR 1146 SET v_falta = TRUE;
    SET @kt_aceptado = NULL;
    EXECUTE IMMEDIATE CONCAT('SELECT CONCAT(c.cab_tip, '' '', TRIM(c.cab_num)) INTO @kt_aceptado',
                             ' FROM movinv_cab_', p_anio, ' c WHERE c.empresa = ?',
                             ' AND (c.cab_nit = ? OR c.cab_ven = ?)',
                             ' AND fn_kernel_fe_aceptado(c.empresa, ?, c.cab_id)',
                             ' ORDER BY c.cab_id LIMIT 1')
      USING p_empresa, p_viejo, p_viejo, p_anio;
    IF @kt_aceptado IS NOT NULL THEN
      SET @kt_texto = CONCAT('El comprobante ', @kt_aceptado,
                             ' fue aceptado por la DIAN: no se puede cambiar;',
                             ' corríjalo con una nota crédito o débito');
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = @kt_texto;
    END IF;
    EXECUTE IMMEDIATE CONCAT('UPDATE movctb_cab_', p_anio,
                             ' SET mov_ter_id = ? WHERE empresa = ? AND mov_ter_id = ?')
      USING p_nuevo, p_empresa, p_viejo;
    SET v_filas = v_filas + IF(v_falta, 0, ROW_COUNT());
    SET @kt_paso = 'CAMBIAR DET CONTABIL', v_falta = FALSE;
    EXECUTE IMMEDIATE CONCAT('UPDATE movctb_det_', p_anio, ' d JOIN movctb_cab_', p_anio,
                             ' c ON d.mov_id = c.id SET d.lmov_ter = ?',
                             ' WHERE c.empresa = ? AND d.lmov_ter = ?')
      USING p_nuevo, p_empresa, p_viejo;
    SET v_filas = v_filas + IF(v_falta, 0, ROW_COUNT());
    SET @kt_paso = 'CAMBIAR CAB INVENTAR', v_falta = FALSE;
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio,
                             ' SET cab_nit = ? WHERE empresa = ? AND cab_nit = ?')
      USING p_nuevo, p_empresa, p_viejo;
    SET v_filas = v_filas + IF(v_falta, 0, ROW_COUNT());
    SET v_falta = FALSE;
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio,
                             ' SET cab_ven = ? WHERE empresa = ? AND cab_ven = ?')
      USING p_nuevo, p_empresa, p_viejo;
    SET v_filas = v_filas + IF(v_falta, 0, ROW_COUNT());
  END;
  SELECT v_filas AS filas;
END;
