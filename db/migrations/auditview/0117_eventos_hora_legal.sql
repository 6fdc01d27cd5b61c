-- An event's comment is dated by the server's real clock in Colombian legal
-- time, as the audit rows are: CURRENT_TIMESTAMP followed the session's own
-- SET timestamp and zone. The company check is put back on the trigger by
-- sp_crear_triggers_empresa after the migration.
DROP TRIGGER IF EXISTS teskal_eventos_sello_bi;
CREATE TRIGGER teskal_eventos_sello_bi BEFORE INSERT ON Teskal_eventos FOR EACH ROW
BEGIN
  DECLARE v_cuenta VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  IF EXISTS (SELECT 1 FROM usuarios WHERE id = v_cuenta) THEN
    SET NEW.usuario = LEFT(v_cuenta, 20), NEW.fecha = teskalf_hora_legal();
  END IF;
END;
