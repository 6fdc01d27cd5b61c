-- Undoes the consignment legalisation made by an issue voucher of a year: its
-- lines forget what they legalised (det_com_leg, det_num_leg,
-- det_cantidad_leg) and the voucher and its accounting voucher are annulled;
-- the entry lines a legalisation voucher took its quantities from
-- (det_id_leg) get them back on their pending quantity. The purchase the
-- legalisation made stays; the user annuls it. For a user with the stock
-- module in the company (fn_kernel_derecho, "4"), inside the caller's
-- transaction, which it neither starts nor commits; a voucher of a locked
-- month is refused, and so is one whose type is no stock issue (com_inv,
-- com_inv_tip_doc 'Salida') or is of a sales class: the stock right voids no
-- invoice, note or order. Answers one row: estado 1 done, 0 refused (nothing
-- changed), and mensaje.
CREATE OR REPLACE PROCEDURE sp_kernel_reversar_consignacion(IN p_empresa INT UNSIGNED,
                                                            IN p_anio INT, IN p_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_estado VARCHAR(10) DEFAULT NULL;
  DECLARE v_tip VARCHAR(5);
  DECLARE v_num VARCHAR(18);
  DECLARE v_legalizadas INT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_reversar_consignacion THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_reversar_consignacion;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_reversar_consignacion = FALSE;
    SET @k_kernel_reversar_consignacion = TRUE;
    SAVEPOINT k_kernel_reversar_consignacion;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '4') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para reversar legalizaciones en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET @rl_emp = p_empresa, @rl_id = p_id, @rl_estado = NULL, @rl_tip = NULL, @rl_num = NULL,
      @rl_fec = NULL, @rl_n = 0;
  SET @sql = CONCAT('SELECT cab_estado, cab_tip, cab_num, cab_fec',
                    ' INTO @rl_estado, @rl_tip, @rl_num, @rl_fec ',
                    'FROM movinv_cab_', p_anio, ' WHERE empresa = ? AND cab_id = ? FOR UPDATE');
  PREPARE s FROM @sql;
  EXECUTE s USING @rl_emp, @rl_id;
  DEALLOCATE PREPARE s;
  SET v_estado = @rl_estado, v_tip = @rl_tip, v_num = @rl_num;
  -- A plain read of the type (SELECT ... INTO): a session holding its row
  -- holds no reversal.
  SELECT COUNT(*) INTO @rl_salida FROM mae_comprobantes
   WHERE empresa = p_empresa AND com_cod = v_tip AND com_inv = 1 AND com_inv_tip_doc = 'Salida'
     AND com_cot = 0 AND com_pedc = 0 AND com_rem = 0 AND com_fac = 0 AND com_not = 0;
  IF v_estado IS NULL OR v_estado <> 'Activo' THEN
    SELECT 0 AS estado, 'El comprobante no existe o no está activo' AS mensaje;
  ELSEIF @rl_salida = 0 THEN
    SELECT 0 AS estado, 'El comprobante no es una legalización de consignación' AS mensaje;
  ELSEIF teskalfbloqueo(p_empresa, YEAR(@rl_fec), MONTH(@rl_fec)) = 1 THEN
    SELECT 0 AS estado, 'El mes del comprobante está bloqueado' AS mensaje;
  ELSE
    SET @sql = CONCAT('SELECT COUNT(*) INTO @rl_n FROM movinv_det_', p_anio,
                      ' WHERE cab_id = ? AND (det_com_leg <> '''' OR det_num_leg <> '''' ',
                      'OR det_cantidad_leg <> 0 OR det_id_leg <> 0)');
    PREPARE s FROM @sql;
    EXECUTE s USING @rl_id;
    DEALLOCATE PREPARE s;
    SET v_legalizadas = @rl_n;
    IF v_legalizadas = 0 THEN
      SELECT 0 AS estado, 'El comprobante no legalizó mercancía en consignación' AS mensaje;
    ELSE
      SET @sql = CONCAT('UPDATE movinv_det_', p_anio, ' s JOIN (SELECT det_id_leg, ',
                        'SUM(det_cantidad) AS q FROM movinv_det_', p_anio, ' WHERE cab_id = ? ',
                        'AND det_id_leg <> 0 GROUP BY det_id_leg) v ON s.det_id = v.det_id_leg ',
                        'SET s.det_cantidad_leg = GREATEST(s.det_cantidad_leg + v.q, 0)');
      PREPARE s FROM @sql;
      EXECUTE s USING @rl_id;
      DEALLOCATE PREPARE s;
      SET @sql = CONCAT('UPDATE movinv_det_', p_anio, ' SET det_com_leg = '''', ',
                        'det_num_leg = '''', det_cantidad_leg = 0, det_id_leg = 0 WHERE cab_id = ?');
      PREPARE s FROM @sql;
      EXECUTE s USING @rl_id;
      DEALLOCATE PREPARE s;
      SET @sql = CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_estado = ''Anulado'', ',
                        'modif_fecha = teskalf_hora_legal() WHERE empresa = ? AND cab_id = ?');
      PREPARE s FROM @sql;
      EXECUTE s USING @rl_emp, @rl_id;
      DEALLOCATE PREPARE s;
      SET @rl_tip = v_tip, @rl_num = v_num;
      SET @sql = CONCAT('UPDATE movctb_cab_', p_anio, ' SET mov_estado = ''Anulado'', ',
                        'modif_fecha = teskalf_hora_legal() WHERE empresa = ? AND mov_origen_id = ? ',
                        'AND mov_tipo = ? AND mov_num = ?');
      PREPARE s FROM @sql;
      EXECUTE s USING @rl_emp, @rl_id, @rl_tip, @rl_num;
      DEALLOCATE PREPARE s;
      SELECT 1 AS estado, 'El proceso ha sido reversado' AS mensaje;
    END IF;
  END IF;
END;
