-- The save tokens (sys_grabaciones, docs/numbering_and_transactions.md) as a
-- session reaches them: it writes its own with its commit (INSERT), and asks
-- of and takes away only its own account's through these two, outside any
-- transaction. Sessions read no row of the table: a row a session may read it
-- may lock, and one session holding the table (SELECT ... FOR UPDATE, or any
-- read of a serializable transaction) made every commit of every company wait
-- for its token's insert. A read outside a transaction locks nothing, and a
-- delete holds its locks no longer than its own statement, so neither routine
-- lets its caller hold a row or a gap of the table.

CREATE OR REPLACE PROCEDURE sp_grabaciones_fuera_de_transaccion()
  NO SQL
  SQL SECURITY INVOKER
BEGIN
  IF @@in_transaction OR NOT @@autocommit THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Las grabaciones se consultan fuera de una transacción';
  END IF;
END;

-- sp_grabacion_consultar(token): one row, `perdida` (0 when the commit that
-- wrote it was made, 1 when it was marked lost), or none when the caller's
-- account wrote no such token.
CREATE OR REPLACE PROCEDURE sp_grabacion_consultar(IN p_token VARCHAR(64))
  READS SQL DATA
  SQL SECURITY DEFINER
BEGIN
  CALL sp_grabaciones_fuera_de_transaccion();
  SELECT perdida FROM sys_grabaciones
   WHERE token = p_token AND cuenta = LEFT(LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)), 80);
END;

-- sp_grabaciones_quitar(tokens): the caller's own tokens of the JSON array
-- taken away, each by its own statement; any other token stays.
CREATE OR REPLACE PROCEDURE sp_grabaciones_quitar(IN p_tokens TEXT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_cuenta VARCHAR(80) DEFAULT LEFT(LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)), 80);
  CALL sp_grabaciones_fuera_de_transaccion();
  IF p_tokens IS NULL OR NOT JSON_VALID(p_tokens) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La lista de grabaciones no es válida';
  END IF;
  FOR t IN (SELECT k FROM JSON_TABLE(p_tokens, '$[*]' COLUMNS (k VARCHAR(64) PATH '$')) j) DO
    DELETE FROM sys_grabaciones WHERE token = t.k AND cuenta = v_cuenta;
  END FOR;
END;
