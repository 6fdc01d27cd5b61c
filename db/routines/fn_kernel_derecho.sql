-- Whether the session's user may make a named operation of the books'
-- kernels on the company p_empresa for the module whose menu option is
-- p_modulo ("5" sales, "4" stock, "Y" the tools...): an administrator of this
-- database, an account with global privileges (the installation), or a user
-- with the company's access row and an option of that module in it. The
-- caller is SESSION_USER(), also inside a definer routine, and usuarios and
-- usu_permisos, which no session writes, are read as they are.
CREATE OR REPLACE FUNCTION fn_kernel_derecho(p_empresa INT UNSIGNED, p_modulo VARCHAR(2))
  RETURNS BOOLEAN
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  RETURN EXISTS (SELECT 1 FROM usuarios WHERE id = v_invocador AND tipo = 'A')
      OR EXISTS (SELECT 1 FROM mysql.global_priv
                  WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0')
      OR (p_modulo <> ''
          AND EXISTS (SELECT 1 FROM usu_permisos
                       WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'emp'
                         AND op_id_1 = '' AND op_id_2 = '' AND op_com = '')
          AND EXISTS (SELECT 1 FROM usu_permisos
                       WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                         AND op_id_1 LIKE CONCAT(p_modulo, '%')));
END;
