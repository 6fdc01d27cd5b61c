-- A voucher type's class: SP_GRABAR_CLASE_COMPROBANTE(empresa, com_cod,
-- cotizacion, pedido, remision, factura, nota) writes com_cot, com_pedc,
-- com_rem, com_fac and com_not of the type's row; a NULL keeps the stored
-- mark (the accounting form keeps only com_not). Sessions may not write those
-- columns themselves (SP_DERECHOS_CUENTA): the document kernel reads them to
-- decide which module's right a save needs (sp_kernel_exigir_empresa), so
-- whoever made an invoice type a non-sales one could invoice with the stock
-- right. They change only here, for an administrator of this database, an
-- account with global privileges (the installation) or a user holding, in
-- that company, the right of the voucher types' masters ("12", "17", "18").
-- A call that changes nothing asks no right, so saving a type's other
-- settings stays open to whoever may edit them. The change is in the audit
-- log with the caller's account (the type's audit trigger). A type that does
-- not exist is refused.
CREATE OR REPLACE PROCEDURE SP_GRABAR_CLASE_COMPROBANTE(IN p_empresa INT UNSIGNED,
                                                       IN p_com_cod VARCHAR(5),
                                                       IN p_cot TINYINT UNSIGNED,
                                                       IN p_pedc TINYINT UNSIGNED,
                                                       IN p_rem TINYINT UNSIGNED,
                                                       IN p_fac TINYINT UNSIGNED,
                                                       IN p_not TINYINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_filas INT;
  DECLARE v_cot, v_pedc, v_rem, v_fac, v_not TINYINT UNSIGNED;
  SELECT COUNT(*), MAX(com_cot), MAX(com_pedc), MAX(com_rem), MAX(com_fac), MAX(com_not)
    INTO v_filas, v_cot, v_pedc, v_rem, v_fac, v_not
    FROM mae_comprobantes WHERE empresa = p_empresa AND com_cod = p_com_cod;
  IF v_filas <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El tipo de comprobante no existe';
  END IF;
  SET p_cot = IFNULL(p_cot, v_cot), p_pedc = IFNULL(p_pedc, v_pedc), p_rem = IFNULL(p_rem, v_rem),
      p_fac = IFNULL(p_fac, v_fac), p_not = IFNULL(p_not, v_not);
  IF NOT (p_cot <=> v_cot AND p_pedc <=> v_pedc AND p_rem <=> v_rem AND p_fac <=> v_fac
          AND p_not <=> v_not) THEN
    IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
            OR EXISTS (SELECT 1 FROM sys_permisos
                        WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                          AND TRIM(op_id_1) IN ('12', '17', '18'))
            OR fn_cuenta_global(v_invocador)) THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Su usuario no tiene permiso para cambiar la clase de documento del tipo de comprobante';
    END IF;
    UPDATE mae_comprobantes
       SET com_cot = p_cot, com_pedc = p_pedc, com_rem = p_rem, com_fac = p_fac, com_not = p_not
     WHERE empresa = p_empresa AND com_cod = p_com_cod;
  END IF;
END;
