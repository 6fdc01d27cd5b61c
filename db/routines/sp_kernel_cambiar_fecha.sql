-- The administrator's correction of a document's date: the vouchers and the
-- inventory headers of type p_tipo and number p_numero of the year p_anio of
-- the company p_empresa take p_fecha (the monthly totals follow their
-- triggers). For a user with the tools' right in that company
-- (fn_kernel_derecho, "Y"), inside the caller's transaction, which it neither
-- starts nor commits, whatever the state of the voucher and header. Refused,
-- changing nothing: a voucher of a locked month or a new date in one
-- (sp_kernel_cabezas), or a document whose electronic record was sent (its
-- CUFE is made from the date, which sp_kernel_cambiar_fecha_fe owns). A new date of another year is written as picked; the rows stay in
-- the tables of p_anio. Answers one row:
-- filas, the rows changed.
CREATE OR REPLACE PROCEDURE sp_kernel_cambiar_fecha(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                    IN p_tipo VARCHAR(5),
                                                    IN p_numero VARCHAR(18), IN p_fecha DATE)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_filas BIGINT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_cambiar_fecha THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_cambiar_fecha;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_cambiar_fecha = FALSE;
    SET @k_kernel_cambiar_fecha = TRUE;
    SAVEPOINT k_kernel_cambiar_fecha;
  END;
  IF NOT fn_kernel_derecho(p_empresa, 'Y') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para corregir comprobantes en la empresa';
  END IF;
  IF p_fecha IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha inválida';
  END IF;
  CALL sp_kernel_cabezas(p_empresa, p_anio, p_tipo, p_numero, 'ctb');
  IF teskalfbloqueo(p_empresa, YEAR(p_fecha), MONTH(p_fecha)) = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes de la nueva fecha está bloqueado';
  END IF;
  CALL sp_kernel_cabezas(p_empresa, p_anio, p_tipo, p_numero, 'inv');
  SET @kf_enviados = 0;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @kf_enviados FROM movinv_cab_', p_anio,
                           ' c JOIN movinv_cab_fe f ON f.empresa = c.empresa AND f.cab_ano = ?',
                           ' AND f.cab_id = c.cab_id AND f.fe_cufe <> ''''',
                           ' WHERE c.empresa = ? AND c.cab_tip = ? AND c.cab_num = ?')
    USING p_anio, p_empresa, p_tipo, p_numero;
  IF @kf_enviados > 0 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El documento electrónico ya fue enviado; no se puede cambiar la fecha';
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movctb_cab_', p_anio, ' SET mov_fec = ?',
                           ' WHERE empresa = ? AND mov_tipo = ? AND mov_num = ?')
    USING p_fecha, p_empresa, p_tipo, p_numero;
  SET v_filas = v_filas + ROW_COUNT();
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_fec = ?',
                           ' WHERE empresa = ? AND cab_tip = ? AND cab_num = ?')
    USING p_fecha, p_empresa, p_tipo, p_numero;
  SET v_filas = v_filas + ROW_COUNT();
  SELECT v_filas AS filas;
END;
