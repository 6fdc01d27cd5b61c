-- The date of an issued document of the company p_empresa, the header
-- p_cab_id of the year of p_fecha ("yyyy/mm/dd", its date as listed) whose
-- type and number are p_tipo and p_numero, and of its accounting voucher
-- (origin "ven", origin id the header) set to p_nueva; the voucher keeps its
-- lines, origin and origin id, the monthly totals follow its triggers. For a
-- user with the sales module in that company (fn_kernel_derecho), inside the
-- caller's transaction, which it neither starts nor commits. Refused,
-- changing nothing: no such header (company, type, number and id disagree, or
-- another date), a header with no electronic record of its own (a stock
-- document: the desk lists issued documents only), a document whose
-- electronic record the authority accepted (fn_fe_aceptado: it
-- holds its date), a new date of another year, or a locked month at either
-- date. Answers one row: estado 1 changed, 0 refused, and mensaje.
CREATE OR REPLACE PROCEDURE sp_kernel_cambiar_fecha_fe(IN p_empresa INT UNSIGNED,
                                                       IN p_tipo VARCHAR(5),
                                                       IN p_numero VARCHAR(18),
                                                       IN p_fecha VARCHAR(10),
                                                       IN p_cab_id INT UNSIGNED,
                                                       IN p_nueva VARCHAR(10))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_fecha DATE DEFAULT teskalf_fecha(p_fecha, '%Y/%m/%d');
  DECLARE v_nueva DATE DEFAULT teskalf_fecha(p_nueva, '%Y/%m/%d');
  DECLARE v_ano INT;
  DECLARE v_motivo VARCHAR(200) DEFAULT NULL;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_cambiar_fecha_fe THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_cambiar_fecha_fe;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_cambiar_fecha_fe = FALSE;
    SET @k_kernel_cambiar_fecha_fe = TRUE;
    SAVEPOINT k_kernel_cambiar_fecha_fe;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para cambiar la fecha de documentos en la empresa';
  END IF;
  IF v_fecha IS NULL OR v_nueva IS NULL THEN
    SELECT 0 AS estado, 'Fecha inválida' AS mensaje;
  ELSEIF YEAR(v_nueva) <> YEAR(v_fecha) THEN
    SELECT 0 AS estado, 'La nueva fecha es de otro año' AS mensaje;
  ELSE
    SET v_ano = YEAR(v_fecha);
    SET @cf_tipo = p_tipo, @cf_numero = p_numero, @cf_fecha = v_fecha, @cf_id = p_cab_id,
        @cf_empresa = p_empresa, @cf_hay = 0;
    EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @cf_hay FROM movinv_cab_', v_ano,
                             ' WHERE cab_id = ? AND empresa = ? AND cab_tip = ? AND cab_num = ?',
                             ' AND cab_fec = ? FOR UPDATE')
      USING @cf_id, @cf_empresa, @cf_tipo, @cf_numero, @cf_fecha;
    IF @cf_hay = 0 THEN
      SET v_motivo = 'El documento no corresponde al tipo, número y fecha de la lista';
    ELSEIF NOT EXISTS (SELECT 1 FROM movinv_cab_fe
                        WHERE empresa = p_empresa AND cab_ano = v_ano AND cab_id = p_cab_id
                          AND fe_origen = 'inv') THEN
      SET v_motivo = 'El documento no tiene registro electrónico';
    ELSEIF EXISTS (SELECT 1 FROM movinv_cab_fe
                    WHERE cab_ano = v_ano AND cab_id = p_cab_id AND fe_origen = 'inv'
                      AND fn_fe_aceptado(fe_dian_ok, fe_final)) THEN
      SET v_motivo = 'El documento ya fue aceptado por la DIAN';
    ELSEIF teskalfbloqueo(p_empresa, v_ano, MONTH(v_fecha)) = 1
        OR teskalfbloqueo(p_empresa, v_ano, MONTH(v_nueva)) = 1 THEN
      SET v_motivo = 'El mes de la fecha actual o de la nueva está bloqueado';
    END IF;
    IF v_motivo IS NOT NULL THEN
      SELECT 0 AS estado, v_motivo AS mensaje;
    ELSE
      SET @cf_nueva = v_nueva;
      EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', v_ano, ' SET cab_fec = ? WHERE cab_id = ?')
        USING @cf_nueva, @cf_id;
      EXECUTE IMMEDIATE CONCAT('UPDATE movctb_cab_', v_ano, ' SET mov_fec = ?',
                               ' WHERE empresa = ? AND mov_origen IN (''ven'', ''lumb'') AND mov_origen_id = ?')
        USING @cf_nueva, @cf_empresa, @cf_id;
      SELECT 1 AS estado, 'Fecha cambiada' AS mensaje;
    END IF;
  END IF;
END;
