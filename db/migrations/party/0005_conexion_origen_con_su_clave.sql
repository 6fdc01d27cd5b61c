-- An outside connection's sealed password goes only to the server it was
-- typed for: a change of driver, server, port, database or user that keeps
-- the stored password is refused, so nobody can point the connection at a
-- host of their choosing and have the program hand it the password. The
-- connection form always seals the typed password anew. The installation (an
-- account that is no user) writes what it gives.
CREATE TRIGGER IF NOT EXISTS av_conex_destino_bu BEFORE UPDATE ON av_conex FOR EACH ROW
BEGIN
  IF NOT (NEW.av_driver <=> OLD.av_driver AND NEW.av_servidor <=> OLD.av_servidor
          AND NEW.av_puerto <=> OLD.av_puerto AND NEW.av_db <=> OLD.av_db
          AND NEW.av_user <=> OLD.av_user)
     AND NEW.av_pwd <=> OLD.av_pwd AND OLD.av_pwd <> ''
     AND EXISTS (SELECT 1 FROM usuarios
                  WHERE id = LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1))) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Para cambiar el servidor de la conexión de origen escriba de nuevo su clave';
  END IF;
END;
