-- The next number of a voucher type: SP_NUMERO_COMPROBANTE(empresa, com_cod).
--
-- Locks the type's counter (sys_numeracion, which no session reads, so no
-- session can lock it otherwise) until the caller's transaction ends and
-- answers its number as `numero`. It does not move the counter: the header
-- that carries the number does, in the same transaction
-- (sp_crear_triggers_numeracion). A second save of the type waits here until
-- the first commits, then gets the number after the first one's; a number
-- asked for and never used is handed out again, so asking leaves no gap, and
-- a rolled-back save gives its number back (data::nextNumber calls it).
-- The caller must be able to work in the company: an administrator of this
-- database, a user with access to the company, or an account with global
-- privileges. The rights' copies (sys_usuarios, sys_permisos) are read as
-- they are: no session can write, lock or hide them behind a temporary table
-- of its own.
CREATE OR REPLACE PROCEDURE SP_NUMERO_COMPROBANTE(IN p_empresa INT UNSIGNED, IN p_com_cod VARCHAR(20))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_numero BIGINT UNSIGNED;
  DECLARE v_filas INT;

  IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM sys_permisos
                      WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'emp')
          OR fn_cuenta_global(v_invocador)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No está autorizado para numerar documentos de la empresa';
  END IF;
  SELECT COUNT(*), MAX(prox) INTO v_filas, v_numero
    FROM sys_numeracion WHERE empresa = p_empresa AND com_cod = p_com_cod FOR UPDATE;
  IF v_filas <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el contador com_prox en mae_comprobantes';
  END IF;
  SELECT v_numero AS numero;
END;
