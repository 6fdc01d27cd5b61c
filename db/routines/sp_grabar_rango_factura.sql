-- A voucher type's invoicing prefix and authorised range:
-- SP_GRABAR_RANGO_FACTURA(empresa, com_cod, prefijo, desde, hasta) writes
-- com_fac_pref, com_fac_ini and com_fac_fin of the type's row. Sessions may
-- not write those columns themselves (SP_DERECHOS_CUENTA): an invoice's
-- number is checked against them, so whoever rewrites them issues numbers
-- outside the authority's resolution. They change only here, for an
-- administrator of this database, an account with global privileges (the
-- installation) or a user holding, in that company, the right of the voucher
-- types' masters ("12", "17", "18"); a user with the right of sales and
-- electronic invoicing ("5", whose desk takes the resolution the authority
-- answers) only a prefix and range the authority gave the company (fe_rangos,
-- which sessions only read). A call that
-- changes nothing asks no right, so saving a type's other settings stays
-- open to whoever may edit them. The change is in the audit log with the
-- caller's account (the type's audit trigger). A type that does not exist is
-- refused; a range is kept as given, its start above its end too (the forms
-- that save it check nothing of it, and the invoice's own number check then
-- finds no number in it).
CREATE OR REPLACE PROCEDURE SP_GRABAR_RANGO_FACTURA(IN p_empresa INT UNSIGNED,
                                                   IN p_com_cod VARCHAR(5),
                                                   IN p_pref VARCHAR(5),
                                                   IN p_ini BIGINT UNSIGNED,
                                                   IN p_fin BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_pref VARCHAR(5);
  DECLARE v_ini, v_fin BIGINT UNSIGNED;
  DECLARE v_filas INT;
  SELECT COUNT(*), MAX(com_fac_pref), MAX(com_fac_ini), MAX(com_fac_fin)
    INTO v_filas, v_pref, v_ini, v_fin
    FROM mae_comprobantes WHERE empresa = p_empresa AND com_cod = p_com_cod;
  IF v_filas <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El tipo de comprobante no existe';
  END IF;
  IF p_pref IS NULL OR p_ini IS NULL OR p_fin IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El rango autorizado no es válido';
  END IF;
  IF NOT (CAST(p_pref AS BINARY) = CAST(v_pref AS BINARY) AND p_ini = v_ini AND p_fin = v_fin) THEN
    IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
            OR EXISTS (SELECT 1 FROM sys_permisos
                        WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                          AND TRIM(op_id_1) IN ('12', '17', '18'))
            OR (EXISTS (SELECT 1 FROM sys_permisos
                         WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                           AND TRIM(op_id_1) = '5')
                AND EXISTS (SELECT 1 FROM fe_rangos
                             WHERE empresa = p_empresa AND CAST(Prefix AS BINARY) = CAST(p_pref AS BINARY)
                               AND FromNumber = p_ini AND ToNumber = p_fin))
            OR fn_cuenta_global(v_invocador)) THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Su usuario no tiene permiso para cambiar el prefijo o el rango autorizado de facturación';
    END IF;
    UPDATE mae_comprobantes SET com_fac_pref = p_pref, com_fac_ini = p_ini, com_fac_fin = p_fin
     WHERE empresa = p_empresa AND com_cod = p_com_cod;
  END IF;
END;
