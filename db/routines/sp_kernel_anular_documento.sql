-- The inventory document kernel's void and delete of a stored document, the
-- header p_id of the year p_anio of the company p_empresa, inside the
-- caller's transaction, which they neither start nor end. Each checks who
-- asks (sp_kernel_exigir_documento: the company's access and the module of
-- the document's class) and the period of
-- the document's date, and answers one row: hallado 1, or 0 when the header is not there
-- (nothing changed). Refusals are SQLSTATE 45100 (45101 for a closed
-- period). The vouchers the document posted are the voucher kernel's, and
-- what its kind gives back to other documents on a void is the caller's, in
-- the same transaction, after the void (the delete gives back itself).
-- Neither voids nor deletes a document whose electronic record the
-- authority accepted.

-- Whether the authority accepted the electronic record of the inventory
-- document p_id of the year p_anio of the company p_empresa (a sales
-- document's record: the payroll's and the support documents' name headers
-- of other tables), judged as every routine judges a record (fn_fe_aceptado).
CREATE OR REPLACE FUNCTION fn_kernel_fe_aceptado(p_empresa INT UNSIGNED, p_anio INT,
                                                 p_id INT UNSIGNED)
  RETURNS BOOLEAN
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_n INT DEFAULT 0;
  SELECT COUNT(*) INTO v_n FROM movinv_cab_fe
   WHERE cab_ano = p_anio AND cab_id = p_id AND empresa = p_empresa AND fe_origen = 'inv'
     AND fn_fe_aceptado(fe_dian_ok, fe_final);
  RETURN v_n > 0;
END;

-- 'Anulado' on the header, stamped with p_usuario and the server's clock in
-- Colombian legal time (p_fecha, the desk's day, is not taken: a stamp is
-- never the caller's).
CREATE OR REPLACE PROCEDURE sp_kernel_anular_documento(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                       IN p_id INT UNSIGNED,
                                                       IN p_usuario VARCHAR(20),
                                                       IN p_fecha VARCHAR(20))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_anular_documento THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_anular_documento;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_anular_documento = FALSE;
    SET @k_kernel_anular_documento = TRUE;
    SAVEPOINT k_kernel_anular_documento;
  END;
  IF NOT (@@in_transaction = 1 OR @@autocommit = 0) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El documento se anula dentro de una transacción';
  END IF;
  CALL sp_kernel_documento_guardado(p_empresa, p_anio, p_id);
  IF @k_tipo IS NULL THEN
    SELECT 0 AS hallado;
  ELSE
    -- An electronic document the authority accepted is final there: the
    -- authority's own way to undo it is a note, and the books keep it as
    -- it was accepted.
    IF fn_kernel_fe_aceptado(p_empresa, p_anio, p_id) THEN
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT =
        'El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede anular. Anúlelo con una nota crédito.';
    END IF;
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', p_anio, ' SET cab_estado = ''Anulado'', ',
                             'modif_usuario = ?, modif_fecha = teskalf_hora_legal() ',
                             'WHERE empresa = ? AND cab_id = ?')
      USING p_usuario, p_empresa, p_id;
    SELECT 1 AS hallado;
  END IF;
END;

-- The header with every child row (the one list of the kernel's tables, the
-- electronic record through its routine) and the records of what other
-- documents took of it, after giving back what it took of them; a document whose electronic record the authority
-- accepted is refused, before anything is written. After a failure @kernel_paso is 'cabeza' when it
-- came at the header, 'detalles' before.
CREATE OR REPLACE PROCEDURE sp_kernel_eliminar_documento(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                         IN p_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_eliminar_documento THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_eliminar_documento;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_eliminar_documento = FALSE;
    SET @k_kernel_eliminar_documento = TRUE;
    SAVEPOINT k_kernel_eliminar_documento;
  END;
  IF NOT (@@in_transaction = 1 OR @@autocommit = 0) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El documento se elimina dentro de una transacción';
  END IF;
  CALL sp_kernel_documento_guardado(p_empresa, p_anio, p_id);
  IF @k_tipo IS NULL THEN
    SELECT 0 AS hallado;
  ELSE
    -- A document the authority accepted stays, with its record: the desk's
    -- rule, here for every caller.
    IF EXISTS (SELECT 1 FROM movinv_cab_fe
                WHERE cab_ano = p_anio AND cab_id = p_id AND empresa = p_empresa
                  AND fn_fe_aceptado(fe_dian_ok, fe_final)) THEN
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT =
        'El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede eliminar.';
    END IF;
    -- What a sales document took goes back to its prior documents, and a
    -- note's returns leave its invoice, while its header is still there to
    -- name them: here, not by the caller, so no caller chooses the moment.
    -- The step is the giving back's, as the caller names it.
    SET @kernel_paso = 'devolver';
    CALL sp_kernel_deslegalizar_filas(p_empresa, p_anio, p_id);
    -- A plain read of the type: a session holding its row holds no delete.
    SELECT COUNT(*) INTO @k_nota FROM mae_comprobantes
     WHERE empresa = p_empresa AND com_cod = @k_tipo AND com_not = 1;
    IF @k_nota > 0 THEN
      CALL sp_kernel_marcar_devuelto_filas(p_empresa, p_anio, p_id, 0);
    END IF;
    SET @kernel_paso = 'detalles';
    DELETE FROM movinv_leg WHERE empresa = p_empresa AND leg_ano = p_anio AND leg_cab_id = p_id;
    FOR t IN (SELECT 'movinv_det_' AS p UNION ALL SELECT 'movinv_ven_' UNION ALL
              SELECT 'movinv_fpg_' UNION ALL SELECT 'movinv_ent_' UNION ALL
              SELECT 'movinv_man_' UNION ALL SELECT 'movinv_kwx_' UNION ALL
              SELECT 'movinv_ser_' UNION ALL SELECT 'movinv_lot_' UNION ALL
              SELECT 'movinv_quorvantis_' UNION ALL SELECT 'movinv_imp_' UNION ALL
              SELECT 'movinv_med_' UNION ALL SELECT 'movinv_ccm_' UNION ALL
              SELECT 'movinv_odp_') DO
      EXECUTE IMMEDIATE CONCAT('DELETE FROM ', t.p, p_anio, ' WHERE cab_id = ?') USING p_id;
    END FOR;
    CALL sp_fe_borrar_documento(p_anio, p_id);
    DELETE FROM movinv_rel_facturas WHERE cab_ano = p_anio AND cab_id = p_id;
    DELETE FROM movinv_leg WHERE cab_ano = p_anio AND cab_id = p_id;
    SET @kernel_paso = 'cabeza';
    EXECUTE IMMEDIATE CONCAT('DELETE FROM movinv_cab_', p_anio, ' WHERE empresa = ? AND cab_id = ?')
      USING p_empresa, p_id;
    SELECT 1 AS hallado;
  END IF;
END;

-- The stored header p_id locked, its type and date in @k_tipo and @k_fecha
-- (NULL when it is not there), and the caller's right and period for it.
CREATE OR REPLACE PROCEDURE sp_kernel_documento_guardado(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                         IN p_id INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SET @k_tipo = NULL, @k_fecha = NULL;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1000 AND 9999 THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  CALL sp_kernel_exigir_tabla(CONCAT('movinv_cab_', p_anio));
  EXECUTE IMMEDIATE CONCAT('SELECT cab_tip, cab_fec INTO @k_tipo, @k_fecha FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_id = ? FOR UPDATE')
    USING p_empresa, p_id;
  -- A header that is not there is still asked of the company's right, so a
  -- caller without it learns nothing of the company's documents.
  IF @k_tipo IS NULL THEN
    CALL sp_kernel_exigir_empresa(p_empresa, NULL);
  ELSE
    CALL sp_kernel_exigir_documento(p_empresa, @k_tipo, @k_fecha);
  END IF;
END;
