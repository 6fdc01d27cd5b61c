-- The administrator's correction of the branch of a stored document, the
-- inventory headers of type p_tipo and number p_numero of the year p_anio of
-- the company p_empresa: their branch, the invoice registry's and the lines'
-- of the vouchers of that type and number take p_suc. For a user with the
-- tools' right in that company (fn_kernel_derecho, "Y"), inside the caller's
-- transaction, which it neither starts nor commits; whatever the document's
-- state, an annulled or an electronically accepted one too (the branch is
-- none of the parties or amounts the authority holds). Refused, changing
-- nothing: a header or voucher of a locked month (the branch is a dimension
-- of the month's figures). Answers one row: filas, the rows changed.
CREATE OR REPLACE PROCEDURE sp_kernel_cambiar_sucursal(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                       IN p_tipo VARCHAR(5),
                                                       IN p_numero VARCHAR(18),
                                                       IN p_suc VARCHAR(5))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_filas BIGINT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_cambiar_sucursal THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_cambiar_sucursal;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_cambiar_sucursal = FALSE;
    SET @k_kernel_cambiar_sucursal = TRUE;
    SAVEPOINT k_kernel_cambiar_sucursal;
  END;
  IF NOT fn_kernel_derecho(p_empresa, 'Y') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para corregir comprobantes en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET @ks_bloqueados = 0;
  EXECUTE IMMEDIATE CONCAT('SELECT IFNULL(SUM(teskalfbloqueo(empresa, YEAR(cab_fec), MONTH(cab_fec)) = 1), 0)',
                           ' INTO @ks_bloqueados FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_tip = ? AND cab_num = ? FOR UPDATE')
    USING p_empresa, p_tipo, p_numero;
  SET @ks_ctb = 0;
  EXECUTE IMMEDIATE CONCAT('SELECT IFNULL(SUM(teskalfbloqueo(empresa, YEAR(mov_fec), MONTH(mov_fec)) = 1), 0)',
                           ' INTO @ks_ctb FROM movctb_cab_', p_anio,
                           ' WHERE empresa = ? AND mov_tipo = ? AND mov_num = ? FOR UPDATE')
    USING p_empresa, p_tipo, p_numero;
  IF @ks_bloqueados > 0 OR @ks_ctb > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes del comprobante está bloqueado';
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_suc = ?',
                           ' WHERE empresa = ? AND cab_tip = ? AND cab_num = ?')
    USING p_suc, p_empresa, p_tipo, p_numero;
  SET v_filas = v_filas + ROW_COUNT();
  UPDATE movinv_rel_facturas SET fac_suc = p_suc
   WHERE empresa = p_empresa AND tfac = p_tipo AND nfac = p_numero;
  SET v_filas = v_filas + ROW_COUNT();
  EXECUTE IMMEDIATE CONCAT('UPDATE movctb_det_', p_anio, ' d JOIN movctb_cab_', p_anio,
                           ' c ON d.mov_id = c.id SET d.lmov_suc = ?',
                           ' WHERE c.empresa = ? AND c.mov_tipo = ? AND c.mov_num = ?')
    USING p_suc, p_empresa, p_tipo, p_numero;
  SET v_filas = v_filas + ROW_COUNT();
  SELECT v_filas AS filas;
END;
