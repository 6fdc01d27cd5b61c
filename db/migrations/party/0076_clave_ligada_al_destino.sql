-- A sealed password of an outside connection is bound to the destination it
-- was typed for (driver, server, port, database and user): once stored for
-- one, the same sealed text is refused for any other, whatever the statement
-- (UPDATE, REPLACE, INSERT ... SELECT, DELETE and INSERT again), so nobody
-- can copy it to a host of their choosing and have the program hand it the
-- password. The bindings are kept by digest, where no session reads or
-- writes (sys_conex_sellos); the connection form seals every typed password
-- anew. The installation (an account that is no user) writes what it gives.
CREATE TABLE IF NOT EXISTS sys_conex_sellos (
  sello CHAR(64) NOT NULL PRIMARY KEY,
  destino CHAR(64) NOT NULL
);

INSERT IGNORE INTO sys_conex_sellos (sello, destino)
SELECT SHA2(av_pwd, 256), SHA2(CONCAT_WS(0x1f, av_driver, av_servidor, av_puerto, av_db, av_user), 256)
  FROM av_conex WHERE av_pwd LIKE 'sb1:%';

DROP TRIGGER IF EXISTS av_conex_sello_bi;
CREATE TRIGGER av_conex_sello_bi BEFORE INSERT ON av_conex FOR EACH ROW
BEGIN
  DECLARE v_destino CHAR(64) DEFAULT SHA2(CONCAT_WS(0x1f, NEW.av_driver, NEW.av_servidor,
                                                    NEW.av_puerto, NEW.av_db, NEW.av_user), 256);
  IF NEW.av_pwd LIKE 'sb1:%' THEN
    IF EXISTS (SELECT 1 FROM sys_conex_sellos
                WHERE sello = SHA2(NEW.av_pwd, 256) AND destino <> v_destino)
       AND EXISTS (SELECT 1 FROM usuarios
                    WHERE id = LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1))) THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Para cambiar el servidor de la conexión de origen escriba de nuevo su clave';
    END IF;
    INSERT INTO sys_conex_sellos (sello, destino) VALUES (SHA2(NEW.av_pwd, 256), v_destino)
      ON DUPLICATE KEY UPDATE destino = v_destino;
  END IF;
END;

DROP TRIGGER IF EXISTS av_conex_sello_bu;
CREATE TRIGGER av_conex_sello_bu BEFORE UPDATE ON av_conex FOR EACH ROW
BEGIN
  DECLARE v_destino CHAR(64) DEFAULT SHA2(CONCAT_WS(0x1f, NEW.av_driver, NEW.av_servidor,
                                                    NEW.av_puerto, NEW.av_db, NEW.av_user), 256);
  IF NEW.av_pwd LIKE 'sb1:%' THEN
    IF EXISTS (SELECT 1 FROM sys_conex_sellos
                WHERE sello = SHA2(NEW.av_pwd, 256) AND destino <> v_destino)
       AND EXISTS (SELECT 1 FROM usuarios
                    WHERE id = LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1))) THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Para cambiar el servidor de la conexión de origen escriba de nuevo su clave';
    END IF;
    INSERT INTO sys_conex_sellos (sello, destino) VALUES (SHA2(NEW.av_pwd, 256), v_destino)
      ON DUPLICATE KEY UPDATE destino = v_destino;
  END IF;
END;
