-- The next number of a counter of sys_contadores: SP_SIGUIENTE_CONTADOR(contador).
--
-- Locks the counter's row until the caller's transaction ends, answers its
-- prox as `numero` and stores the one after it (data::nextNumber calls it), so
-- a rolled-back save gives its number back. Sessions neither read nor write
-- sys_contadores, so none can set a counter back or hold its row; the
-- company codes ("empresas") are an administrator's to take, as the company
-- form is; the work counters any user's of this database. An account with
-- global privileges (the installation) takes any. Anyone else, or a counter
-- that does not exist, is refused (SQLSTATE 45000).
CREATE OR REPLACE PROCEDURE SP_SIGUIENTE_CONTADOR(IN p_contador VARCHAR(30))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_numero BIGINT UNSIGNED;
  DECLARE v_filas INT;
  IF NOT (fn_cuenta_global(v_invocador)
          OR EXISTS (SELECT 1 FROM sys_usuarios
                      WHERE id = v_invocador AND (tipo = 'A' OR p_contador <> 'empresas'))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No está autorizado para tomar números de este contador';
  END IF;
  SELECT COUNT(*), MAX(prox) INTO v_filas, v_numero
    FROM sys_contadores WHERE contador = p_contador FOR UPDATE;
  IF v_filas <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el contador prox en sys_contadores';
  END IF;
  UPDATE sys_contadores SET prox = v_numero + 1 WHERE contador = p_contador;
  SELECT v_numero AS numero;
END;
