-- The point of sale's keep-alive: traffic on the sale screen's connection and
-- the server's date and time for its boxes, in one row: `activa` (1), `ahora`
-- ("YYYY-MM-DD HH:MM:SS"), `fecha_hoy` ("YYYY/MM/DD") and `msk_hoy` (the day
-- and time in Spanish, as the screen shows it). The session's zone is the
-- legal time, so NOW() is the time of the sales.
CREATE OR REPLACE PROCEDURE sp_keepalive_pos()
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ahora DATETIME DEFAULT NOW();
  SELECT 1 AS activa,
         DATE_FORMAT(v_ahora, '%Y-%m-%d %H:%i:%s') AS ahora,
         DATE_FORMAT(v_ahora, '%Y/%m/%d') AS fecha_hoy,
         DATE_FORMAT(v_ahora, '%W %d/%m/%Y %H:%i', 'es_CO') AS msk_hoy;
END;
