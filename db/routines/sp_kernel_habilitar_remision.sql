-- The administrator's re-enabling of an invoiced delivery note, the header
-- p_id of type p_tipo of the year p_anio of the company p_empresa: Activo
-- again without its invoice, and its lines without what was legalised of
-- them, so it can be invoiced anew. For a user with the tools' right in that
-- company (fn_kernel_derecho, "Y"), inside the caller's transaction, which it
-- neither starts nor commits. A note in any state is re-enabled, whatever
-- its invoices; the invoice, its registry row, stock and accounting stay as
-- they are. Refused, changing nothing: a header whose type is no delivery
-- note's (com_rem, as the form lists them) or a note of a locked month.
-- Answers one row: filas, the rows changed.
CREATE OR REPLACE PROCEDURE sp_kernel_habilitar_remision(IN p_empresa INT UNSIGNED,
                                                         IN p_anio INT, IN p_tipo VARCHAR(5),
                                                         IN p_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_filas BIGINT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_habilitar_remision THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_habilitar_remision;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_habilitar_remision = FALSE;
    SET @k_kernel_habilitar_remision = TRUE;
    SAVEPOINT k_kernel_habilitar_remision;
  END;
  IF NOT fn_kernel_derecho(p_empresa, 'Y') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para corregir comprobantes en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  -- A plain read (SELECT ... INTO): a session holding the type's row holds
  -- no correction.
  SET @kh_remision = 0;
  SELECT COUNT(*) INTO @kh_remision FROM mae_comprobantes
   WHERE empresa = p_empresa AND com_cod = p_tipo AND com_rem = 1;
  IF @kh_remision = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no es una remisión';
  END IF;
  SET @kh_estado = NULL, @kh_bloqueo = 0;
  EXECUTE IMMEDIATE CONCAT('SELECT cab_estado, teskalfbloqueo(empresa, YEAR(cab_fec), MONTH(cab_fec))',
                           ' INTO @kh_estado, @kh_bloqueo FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_id = ? AND cab_tip = ? FOR UPDATE')
    USING p_empresa, p_id, p_tipo;
  IF @kh_estado IS NULL THEN
    SELECT 0 AS filas;
  ELSE
    IF @kh_bloqueo = 1 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes del comprobante está bloqueado';
    END IF;
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio,
                             ' SET cab_estado = ''Activo'', cab_num_fac = ''''',
                             ' WHERE empresa = ? AND cab_id = ?')
      USING p_empresa, p_id;
    SET v_filas = v_filas + ROW_COUNT();
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_det_', p_anio,
                             ' SET det_com_leg = '''', det_num_leg = '''',',
                             ' det_cantidad_leg = 0 WHERE cab_id = ?')
      USING p_id;
    SET v_filas = v_filas + ROW_COUNT();
    SELECT v_filas AS filas;
  END IF;
END;
