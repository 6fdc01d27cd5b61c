-- The year's table a documents' kernel writes, asked for by opening it:
-- sp_kernel_exigir_tabla(tabla) refuses a table that does not exist with
-- SQLSTATE 45100 "Año Sin Tablas de Movimiento".
--
-- Not looked up in information_schema: inside a transaction that holds other
-- tables already the server does not wait there for a table's lock, and
-- leaves out a table being flushed (a cluster's node closing it for its
-- triggers, docs/cluster.md). Opening the table waits for the flush like the
-- save's next statement (or is told a deadlock, which the unit of work runs
-- again); inside the caller's transaction it stays in use until its end, as
-- the save keeps it anyway. LIMIT 0 reads no row.
CREATE OR REPLACE PROCEDURE sp_kernel_exigir_tabla(IN p_tabla VARCHAR(64))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE EXIT HANDLER FOR 1146
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento';
  EXECUTE IMMEDIATE CONCAT('DO (SELECT 1 FROM `', REPLACE(p_tabla, '`', '``'), '` LIMIT 0)');
END;
