-- The cluster-wide locks of sys_bloqueos: sp_tomar_bloqueo(bloqueo, titular)
-- takes or renews one, answering `tomado` 1 or 0; sp_soltar_bloqueo(bloqueo,
-- titular) gives it back. Both run in the caller's transaction
-- (common::Lease calls them in a unit of work).
--
-- A lock is free when nobody holds it or its holder is gone: on this node, its
-- connection is no longer in the process list (as a server lock is freed when
-- its session ends); on another node, it was not renewed for 60 seconds (a
-- node's process list is its own; its holders renew every 5). The times are
-- the server's real ones in Colombian legal time (SYSDATE ignores a session's
-- fixed clock; turned from the session's zone, so a session choosing its zone
-- neither stamps a renewal ahead, keeping a dead holder's lock, nor reads
-- another node's fresh one as lapsed). Definer:
-- sessions may not write the table, and the process list shows a session only
-- its own connections. The lock names are the program's; any session of the
-- database may take one, as any session can take a server lock. The table
-- keeps a digest of the holder's token, never the token: the token is what
-- gives a lock back or renews it, so only the session that drew it
-- (common::Lease, at random) can. Sessions do not read the table: a row they
-- could read they could lock, holding its take and renewal.
CREATE OR REPLACE PROCEDURE sp_tomar_bloqueo(IN p_bloqueo VARCHAR(100), IN p_titular CHAR(32))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_nodo VARCHAR(100) DEFAULT CONCAT(@@hostname, ':', @@port);
  DECLARE v_ahora DATETIME(3) DEFAULT CONVERT_TZ(SYSDATE(3), @@session.time_zone, '-05:00');
  DECLARE v_titular CHAR(32);
  DECLARE v_nodo_titular VARCHAR(100);
  DECLARE v_conexion BIGINT UNSIGNED;
  DECLARE v_renovado DATETIME(3);
  DECLARE v_sello CHAR(32) DEFAULT fn_bloqueo_sello(p_titular);

  IF p_titular IS NULL OR CHAR_LENGTH(p_titular) <> 32 OR p_bloqueo IS NULL OR p_bloqueo = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Bloqueo o titular inválido';
  END IF;
  INSERT IGNORE INTO sys_bloqueos (bloqueo, titular, nodo, conexion, desde, renovado)
    VALUES (p_bloqueo, v_sello, v_nodo, CONNECTION_ID(), v_ahora, v_ahora);
  IF ROW_COUNT() = 1 THEN
    SELECT 1 AS tomado;
  ELSE
    SELECT titular, nodo, conexion, renovado
      INTO v_titular, v_nodo_titular, v_conexion, v_renovado
      FROM sys_bloqueos WHERE bloqueo = p_bloqueo FOR UPDATE;
    IF v_titular = v_sello
       OR (v_nodo_titular = v_nodo
           AND NOT EXISTS (SELECT 1 FROM information_schema.processlist WHERE id = v_conexion))
       OR (v_nodo_titular <> v_nodo AND v_renovado < v_ahora - INTERVAL 60 SECOND) THEN
      UPDATE sys_bloqueos
         SET desde = IF(titular = v_sello, desde, v_ahora), titular = v_sello,
             nodo = v_nodo, conexion = CONNECTION_ID(), renovado = v_ahora
       WHERE bloqueo = p_bloqueo;
      SELECT 1 AS tomado;
    ELSE
      SELECT 0 AS tomado;
    END IF;
  END IF;
END;

CREATE OR REPLACE PROCEDURE sp_soltar_bloqueo(IN p_bloqueo VARCHAR(100), IN p_titular CHAR(32))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DELETE FROM sys_bloqueos WHERE bloqueo = p_bloqueo AND titular = fn_bloqueo_sello(p_titular);
END;

-- The digest a lock's holder is kept by in sys_bloqueos: 128 bits of the
-- token's SHA-256, which tells nothing of the token.
CREATE OR REPLACE FUNCTION fn_bloqueo_sello(p_titular CHAR(32)) RETURNS CHAR(32)
  DETERMINISTIC NO SQL
  SQL SECURITY INVOKER
  RETURN LEFT(SHA2(CONCAT('sys_bloqueos:', p_titular), 256), 32);
