-- A voucher type's counter moved past a number brought in from another
-- system: SP_AVANZAR_COMPROBANTE(empresa, com_cod, numero).
--
-- A typed number leaves the counter alone, so the invoice import, which
-- keeps the numbers the origin gave, ends each invoice's transaction here:
-- the counter (sys_numeracion, and its copy com_prox) goes to the number
-- after it when it stood at or below it, never back, so no invoice of the
-- company's own is later numbered onto an imported one. A number that is not
-- all digits meets no counter and changes nothing. An administrator of this
-- database (the renumbering tool moves any type), an account with global
-- privileges or a user holding the voucher types' right ("12", "17", "18")
-- in that company moves it past any number; a user holding the e-invoicing
-- right ("5") there, for an invoice's type (com_fac), or the accounting
-- vouchers' right ("2"), for an accounting type (com_ctb), only past a
-- number a stored document (movinv_cab_YYYY) or voucher (movctb_cab_YYYY)
-- of the type carries, the one just imported: no counter jumps ahead on a
-- number nothing carries. A counter moved goes into the audit log; the rights'
-- copies (sys_usuarios, sys_permisos) are read as they are: no session can
-- write, lock or hide them behind a temporary table of its own.
CREATE OR REPLACE PROCEDURE SP_AVANZAR_COMPROBANTE(IN p_empresa INT UNSIGNED,
                                                  IN p_com_cod VARCHAR(20),
                                                  IN p_numero VARCHAR(20))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_numero VARCHAR(20) DEFAULT TRIM(IFNULL(p_numero, ''));
  DECLARE v_prox BIGINT UNSIGNED;
  DECLARE v_libre BOOLEAN DEFAULT
    EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
    OR EXISTS (SELECT 1 FROM sys_permisos
                WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                  AND TRIM(op_id_1) IN ('12', '17', '18'))
    OR fn_cuenta_global(v_invocador);
  DECLARE v_hay INT DEFAULT 0;
  IF NOT (v_libre
          OR (EXISTS (SELECT 1 FROM sys_permisos
                       WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                         AND TRIM(op_id_1) = '5')
              AND EXISTS (SELECT 1 FROM mae_comprobantes
                           WHERE empresa = p_empresa AND com_cod = p_com_cod AND com_fac <> 0))
          OR (EXISTS (SELECT 1 FROM sys_permisos
                       WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                         AND TRIM(op_id_1) = '2')
              AND EXISTS (SELECT 1 FROM mae_comprobantes
                           WHERE empresa = p_empresa AND com_cod = p_com_cod AND com_ctb <> 0))) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para importar facturas en la empresa';
  END IF;
  IF NOT v_libre AND v_numero REGEXP '^[0-9]{1,18}$' THEN
    FOR t IN (SELECT TABLE_NAME AS tabla FROM information_schema.TABLES
               WHERE TABLE_SCHEMA = DATABASE()
                 AND (TABLE_NAME REGEXP '^movinv_cab_[0-9]{4}$'
                      OR TABLE_NAME REGEXP '^movctb_cab_[0-9]{4}$')) DO
      IF v_hay = 0 THEN
        EXECUTE IMMEDIATE CONCAT('SELECT EXISTS (SELECT 1 FROM `', t.tabla, '` WHERE empresa = ? AND ',
                                 IF(t.tabla LIKE 'movinv%', 'cab_tip = ? AND TRIM(cab_num) = ?',
                                    'mov_tipo = ? AND TRIM(mov_num) = ?'), ') INTO @k_avanzar_hay')
          USING p_empresa, p_com_cod, v_numero;
        SET v_hay = @k_avanzar_hay;
      END IF;
    END FOR;
    IF v_hay = 0 THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'El contador solo pasa un número que lleva un comprobante grabado del tipo';
    END IF;
  END IF;
  -- (A number past what a counter holds, ten digits, meets no counter either.)
  IF v_numero REGEXP '^[0-9]{1,18}$' AND CAST(v_numero AS UNSIGNED) < 9999999999 THEN
    UPDATE sys_numeracion SET prox = CAST(v_numero AS UNSIGNED) + 1
     WHERE empresa = p_empresa AND com_cod = p_com_cod AND prox <= CAST(v_numero AS UNSIGNED);
    IF ROW_COUNT() > 0 THEN
      SELECT prox INTO v_prox FROM sys_numeracion
       WHERE empresa = p_empresa AND com_cod = p_com_cod;
      UPDATE mae_comprobantes SET com_prox = v_prox
       WHERE empresa = p_empresa AND com_cod = p_com_cod;
      INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion)
      VALUES (p_empresa, teskalf_hora_legal(), LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', 1), 80),
              LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', -1), 255), 'Modificación', 'mae_comprobantes',
              LEFT(p_com_cod, 60), CONCAT('Contador llevado al ', v_prox, ' tras el número ', v_numero));
    END IF;
  END IF;
END;
