-- Closes this server's copies of the table a trigger belongs to:
-- SP_REABRIR_TABLA(disparador).
--
-- Under load on a cluster a node of MariaDB 10.11 now and then keeps a copy
-- of a table whose triggers it failed to read, and refuses with it every
-- write that takes that copy ("Trigger ... has an error in its body") until
-- its tables are closed (docs/cluster.md). The unit of work calls this after
-- such a refusal, with its transaction rolled back, and runs the work again
-- on the same node. Only a table of this database that carries the named
-- trigger is closed (an unknown trigger is refused), only on this server (FLUSH LOCAL, not replicated), and
-- the wait for the statements using it is a second at most: on a cluster's
-- node, while the flush waits, the node applies nothing the others commit to
-- that table, and the commits and reads behind those wait too (a transaction
-- using the table that commits after them waits for them: only the flush's
-- wait ends it). A flush that could not wait long enough is refused, and the
-- work goes to the next node. Closing tables needs a
-- right users do not have, so it runs as its definer; the caller must be a
-- user of this database or an account with global privileges (usuarios read
-- as it is: no session can write it or shadow it). FLUSH ends a transaction,
-- so a caller inside one is refused.
CREATE OR REPLACE PROCEDURE SP_REABRIR_TABLA(IN p_disparador VARCHAR(64))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_tabla VARCHAR(64);
  DECLARE v_espera BIGINT DEFAULT @@SESSION.lock_wait_timeout;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION lock_wait_timeout = v_espera;
    RESIGNAL;
  END;

  IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador)
          OR fn_cuenta_global(v_invocador)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No está autorizado para cerrar tablas del servidor';
  END IF;
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Las tablas no se cierran dentro de una transacción';
  END IF;
  SET v_tabla = (SELECT event_object_table FROM information_schema.triggers
                  WHERE event_object_schema = DATABASE() AND trigger_name = p_disparador LIMIT 1);
  IF v_tabla IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el disparador';
  END IF;
  SET @sp_reabrir_tabla = CONCAT('FLUSH LOCAL TABLES `', REPLACE(DATABASE(), '`', '``'), '`.`',
                                 REPLACE(v_tabla, '`', '``'), '`');
  SET SESSION lock_wait_timeout = 1;
  PREPARE s FROM @sp_reabrir_tabla;
  EXECUTE s;
  DEALLOCATE PREPARE s;
  SET SESSION lock_wait_timeout = v_espera;
END;
