-- Locks that hold across every node of a cluster: a point-of-sale register
-- open on one machine, a company's re-costing run. A server's own locks
-- (GET_LOCK) stay on the node that took them, so two registers on two nodes
-- would both get one. Each row is one lock, held by `titular` (a random token
-- of the holding process) through its connection `conexion` on node `nodo`
-- (host:port), renewed every few seconds while held. Sessions only read it:
-- sp_tomar_bloqueo and sp_soltar_bloqueo write it.
CREATE TABLE IF NOT EXISTS sys_bloqueos (
  bloqueo VARCHAR(100) NOT NULL PRIMARY KEY,
  titular CHAR(32) NOT NULL,
  nodo VARCHAR(100) NOT NULL,
  conexion BIGINT UNSIGNED NOT NULL,
  desde DATETIME(3) NOT NULL,
  renovado DATETIME(3) NOT NULL
) ENGINE = InnoDB;
