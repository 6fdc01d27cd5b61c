-- Called by the keep-alive timers so the server keeps a connection open.
CREATE OR REPLACE PROCEDURE sp_keepalive()
  SQL SECURITY INVOKER
BEGIN
  DO 1;
END;
