-- A company's signing secrets: SP_FE_CERTIFICADO(empresa) answers its
-- certificate's file (fe_cert_ruta) and password (fe_cert_pwdpri) and the
-- software PIN its invoices, notes and payroll documents are hashed with
-- (fe_sw_pin), all kept sealed (platform/os/secret_box.h; columns
-- sessions cannot read), to whoever signs electronic documents: an
-- administrator of this database, a user holding the right of sales and
-- electronic invoicing ("5") or of payroll ("7"), whose saves sign at save,
-- or an account with global privileges (the installation); a user only for
-- a company where the user holds that right. Anyone else is refused. The
-- signer (XSIGNER) asks for the certificate, the program for a PIN
-- (common/fe/pin.h), on the session's own connection.
CREATE OR REPLACE PROCEDURE SP_FE_CERTIFICADO(IN p_empresa INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  IF NOT fn_puede_firmar()
     OR NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
             OR fn_cuenta_global(v_invocador)
             OR EXISTS (SELECT 1 FROM sys_permisos
                         WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                           AND (op_id_1 LIKE '5%' OR op_id_1 LIKE '7%'))) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para firmar documentos electrónicos';
  END IF;
  SELECT fe_cert_ruta, fe_cert_pwdpri, fe_sw_pin FROM fe_config
   WHERE empresa = p_empresa;
END;
