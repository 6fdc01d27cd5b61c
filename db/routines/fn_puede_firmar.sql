-- Whether the session may sign electronic documents: an administrator, a user
-- holding the right of sales and electronic invoicing ("5") or of payroll
-- ("7"), whose saves sign at save, or an account with global privileges (the
-- installation). Read from the users, rights and server accounts, which no
-- session writes; only the definer routines that hand out the signing
-- secrets call it (SP_FE_CERTIFICADO, fn_autoridad_resumen).
CREATE OR REPLACE FUNCTION fn_puede_firmar()
  RETURNS BOOLEAN
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  RETURN EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
      OR EXISTS (SELECT 1 FROM sys_permisos
                  WHERE id = v_invocador AND op_tipo = 'op'
                    AND (op_id_1 LIKE '5%' OR op_id_1 LIKE '7%'))
      OR fn_cuenta_global(v_invocador);
END;
