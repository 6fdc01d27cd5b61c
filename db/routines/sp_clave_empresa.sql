-- A remote company's password: SP_CLAVE_EMPRESA(cod) answers empresas.clave
-- (kept sealed, platform/os/secret_box.h; a column sessions cannot read) to an
-- administrator of this database, a user with access to that company, or an
-- account with global privileges; to anyone else, no row. The company choice
-- asks for it when it connects to a remote company.
CREATE OR REPLACE PROCEDURE SP_CLAVE_EMPRESA(IN p_cod INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  SELECT e.clave
    FROM empresas e
   WHERE e.cod = p_cod
     AND (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM sys_permisos
                      WHERE empresa = p_cod AND id = v_invocador AND op_tipo = 'emp')
          OR fn_cuenta_global(v_invocador));
END;
