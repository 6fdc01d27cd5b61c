-- Whether the account p_cuenta holds global privileges (the installation),
-- as the server's own list of privileges tells (information_schema): never
-- by reading mysql.global_priv, whose engine keeps no savepoint, so a routine
-- that read it inside a transaction would leave every later savepoint of
-- that transaction refused (and the kernels' whole or nothing with it).
-- Asked of the session's own account: any account sees its own privileges.
CREATE OR REPLACE FUNCTION fn_cuenta_global(p_cuenta VARCHAR(128))
  RETURNS BOOLEAN
  READS SQL DATA
  SQL SECURITY INVOKER
  RETURN EXISTS (SELECT 1 FROM information_schema.user_privileges
                  WHERE SUBSTRING_INDEX(grantee, '@', 1) = CONCAT('''', p_cuenta, '''')
                    AND privilege_type <> 'USAGE');

-- Whether the session's user may make a named operation of the books'
-- kernels on the company p_empresa for the module whose menu option is
-- p_modulo ("5" sales, "4" stock, "Y" the tools...): an administrator of this
-- database, an account with global privileges (the installation), or a user
-- with the company's access row and an option of that module in it. The
-- caller is SESSION_USER(), also inside a definer routine, and its kind and
-- rights are read from their copies sys_usuarios and sys_permisos, which no
-- session reads or locks (usuarios and usu_permisos keep them exact).
CREATE OR REPLACE FUNCTION fn_kernel_derecho(p_empresa INT UNSIGNED, p_modulo VARCHAR(2))
  RETURNS BOOLEAN
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  RETURN EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
      OR fn_cuenta_global(v_invocador)
      OR (p_modulo <> ''
          AND EXISTS (SELECT 1 FROM sys_permisos
                       WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'emp'
                         AND op_id_1 = '' AND op_id_2 = '' AND op_com = '')
          AND EXISTS (SELECT 1 FROM sys_permisos
                       WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                         AND op_id_1 LIKE CONCAT(p_modulo, '%')));
END;

-- Whether the session's user may write, void or delete a voucher of the
-- company p_empresa that the module p_origen posts (movctb_cab.mov_origen)
-- under the type p_tipo: an administrator or the installation; else a user
-- with the company's access row and, by the origin, one of a fixed list
-- (common/comprobante/origenes.h and the samples' "mue"):
--   a voucher captured by hand in the ledger or the treasury, or the
--   samples' document: the type's right;
--   one a module posts: that module's option or the type's right (the
--   ledger's capture opens any voucher of a type it holds); payroll "7",
--   credits "8", the documents' origins any module of the document kernel's
--   (sp_kernel_exigir_empresa);
--   the year-end closing and its opening balances, which pass a locked
--   month: the tools' option "Y" of the closing only, never the type's.
-- An origin outside the list, blank included, is no one's but an
-- administrator's.
CREATE OR REPLACE FUNCTION fn_kernel_derecho_comprobante(p_empresa INT UNSIGNED,
                                                          p_origen VARCHAR(400),
                                                          p_tipo VARCHAR(400))
  RETURNS BOOLEAN
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_origen VARCHAR(400) DEFAULT TRIM(TRAILING ' ' FROM IFNULL(p_origen, ''));
  DECLARE v_modulos VARCHAR(20);
  IF EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
     OR fn_cuenta_global(v_invocador) THEN
    RETURN TRUE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM sys_permisos
                  WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'emp') THEN
    RETURN FALSE;
  END IF;
  IF v_origen IN ('cierr', 'saldo') THEN
    RETURN EXISTS (SELECT 1 FROM sys_permisos
                    WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                      AND op_id_1 = 'Y');
  END IF;
  SET v_modulos = CASE
    WHEN v_origen IN ('conta', 'rdc', 'cde', 'cxp', 'cng', 'mue') THEN ''
    WHEN v_origen IN ('nomin', 'nomap', 'nompg') THEN '7'
    WHEN v_origen = 'cred' THEN '8'
    WHEN v_origen IN ('ven', 'lumb', 'dvc', 'ped', 'pos', 'cpr', 'dcm', 'ent', 'sal', 'fab')
      THEN '4,5,6,E,P,S,Y'
    ELSE NULL END;
  RETURN v_modulos IS NOT NULL
     AND (EXISTS (SELECT 1 FROM sys_permisos
                   WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'com'
                     AND op_com = p_tipo)
          OR EXISTS (SELECT 1 FROM sys_permisos
                      WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                        AND FIND_IN_SET(LEFT(op_id_1, 1), v_modulos)));
END;
