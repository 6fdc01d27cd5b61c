-- The year's table a documents' kernel writes, asked for by opening it:
-- sp_kernel_exigir_tabla(tabla) refuses a table that does not exist with
-- SQLSTATE 45100 "Año Sin Tablas de Movimiento".
--
-- Not looked up in information_schema: a cluster's node was seen answering
-- that lookup without a year's table every node had, right after it had
-- closed a table (docs/cluster.md). Opening the table asks what the save's
-- next statement needs, on this node, now; inside the caller's transaction
-- it stays in use until its end, as the save keeps it anyway. LIMIT 0 reads
-- no row.
CREATE OR REPLACE PROCEDURE sp_kernel_exigir_tabla(IN p_tabla VARCHAR(64))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE EXIT HANDLER FOR 1146
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento';
  EXECUTE IMMEDIATE CONCAT('DO (SELECT 1 FROM `', REPLACE(p_tabla, '`', '``'), '` LIMIT 0)');
END;
