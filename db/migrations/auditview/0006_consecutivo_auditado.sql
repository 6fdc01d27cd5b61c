-- A voucher type's next number set by hand (an administrator in the
-- voucher-type form) goes into the audit log with its old and new value and
-- the account. The number a save moves on is not logged: the header's
-- numbering trigger moves sys_numeracion first, so the copy it then writes
-- here changes no counter.
DROP TRIGGER IF EXISTS mae_comprobantes_numeracion_au;
CREATE TRIGGER mae_comprobantes_numeracion_au AFTER UPDATE ON mae_comprobantes
FOR EACH ROW
BEGIN
  IF NOT (NEW.empresa <=> OLD.empresa AND NEW.com_cod <=> OLD.com_cod) THEN
    DELETE FROM sys_numeracion WHERE empresa = OLD.empresa AND com_cod = OLD.com_cod;
    INSERT INTO sys_numeracion (empresa, com_cod, prox)
      VALUES (NEW.empresa, NEW.com_cod, NEW.com_prox)
      ON DUPLICATE KEY UPDATE prox = NEW.com_prox;
  ELSEIF NEW.com_prox <> OLD.com_prox THEN
    UPDATE sys_numeracion SET prox = NEW.com_prox
     WHERE empresa = NEW.empresa AND com_cod = NEW.com_cod AND prox <> NEW.com_prox;
    IF ROW_COUNT() > 0 THEN
      INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion)
      VALUES (NEW.empresa, NOW(), LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', 1), 80),
              LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', -1), 255), 'Modificación',
              'mae_comprobantes', LEFT(NEW.com_cod, 60),
              LEFT(CONCAT(IFNULL(NEW.com_nom, ''), ' (próximo número: ', OLD.com_prox, ' → ',
                          NEW.com_prox, ')'), 500));
    END IF;
  END IF;
END;
