-- The administrator's replacement of an account in a year's vouchers: the
-- company p_empresa's lines of the year p_anio on p_actual take p_nueva, in
-- one voucher (p_tipo and p_numero), one type (p_numero blank) or the whole
-- year (both blank); the monthly totals follow the lines' triggers. For a
-- user with the tools' right in that company (fn_kernel_derecho, "Y"), inside
-- the caller's transaction, which it neither starts nor commits; refused,
-- changing nothing, when the new account is no movement account of the
-- year's chart (as the form and the voucher kernel ask) or a line it would
-- change lies in a locked month or a closed year. Answers one row: filas, the rows changed.
CREATE OR REPLACE PROCEDURE sp_kernel_cambiar_cuenta(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                     IN p_tipo VARCHAR(5),
                                                     IN p_numero VARCHAR(18),
                                                     IN p_actual VARCHAR(20),
                                                     IN p_nueva VARCHAR(20))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_donde TEXT DEFAULT
    ' WHERE c.empresa = ? AND d.lmov_cta = ? AND (? = '''' OR c.mov_tipo = ?) AND (? = '''' OR c.mov_num = ?)';
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_cambiar_cuenta THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_cambiar_cuenta;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_cambiar_cuenta = FALSE;
    SET @k_kernel_cambiar_cuenta = TRUE;
    SAVEPOINT k_kernel_cambiar_cuenta;
  END;
  IF NOT fn_kernel_derecho(p_empresa, 'Y') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para corregir comprobantes en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SELECT COUNT(*) INTO @kt_cuenta FROM mae_puc
   WHERE empresa = p_empresa AND puc_ano = p_anio AND puc_ma NOT LIKE 'M%'
     AND puc_cod = RPAD(REPLACE(TRIM(IFNULL(p_nueva, '')), ' ', '0'), 20, '0')
     AND TRIM(IFNULL(p_nueva, '')) <> '';
  IF @kt_cuenta = 0 THEN
    SET @kt_texto = CONCAT('La cuenta ', TRIM(IFNULL(p_nueva, '')),
                           ' no existe o no es auxiliar en el año');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @kt_texto;
  END IF;
  SET @kt_tipo = IFNULL(p_tipo, ''), @kt_numero = IFNULL(p_numero, ''), @kt_bloqueados = 0;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @kt_bloqueados FROM movctb_det_', p_anio,
                           ' d JOIN movctb_cab_', p_anio, ' c ON d.mov_id = c.id', v_donde,
                           ' AND teskalfbloqueo(c.empresa, YEAR(c.mov_fec), MONTH(c.mov_fec)) = 1')
    USING p_empresa, p_actual, @kt_tipo, @kt_tipo, @kt_numero, @kt_numero;
  IF @kt_bloqueados > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes del comprobante está bloqueado';
  END IF;
  EXECUTE IMMEDIATE CONCAT('UPDATE movctb_det_', p_anio, ' d JOIN movctb_cab_', p_anio,
                           ' c ON d.mov_id = c.id SET d.lmov_cta = ?', v_donde)
    USING p_nueva, p_empresa, p_actual, @kt_tipo, @kt_tipo, @kt_numero, @kt_numero;
  SELECT ROW_COUNT() AS filas;
END;
