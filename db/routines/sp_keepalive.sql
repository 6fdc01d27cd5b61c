-- Called by the keep-alive timers so the server keeps a connection open.
-- It answers an empty result set naming `activa`: the forms open the call as
-- a recordset and read that column only from a row there never is.
CREATE OR REPLACE PROCEDURE sp_keepalive()
  SQL SECURITY INVOKER
BEGIN
  SELECT 1 AS activa LIMIT 0;
END;
