-- The tools write no summary row of their own: what they change is in the log
-- by the changed tables' own triggers. The routine that wrote the row goes, so
-- no account keeps a door to the log; the log itself stays.
DROP PROCEDURE IF EXISTS sp_aud_herramienta;
