-- A save token belongs to the account whose commit wrote it: a session
-- takes away its own tokens only, so that no session can empty the table
-- and make a lost commit of another look unsaved. The account is set by
-- the server, never by the statement; the installation (global privileges)
-- may still clear the table.
ALTER TABLE sys_grabaciones ADD COLUMN IF NOT EXISTS cuenta VARCHAR(80) NOT NULL DEFAULT '';

DROP TRIGGER IF EXISTS sys_grabaciones_cuenta_bi;
CREATE TRIGGER sys_grabaciones_cuenta_bi BEFORE INSERT ON sys_grabaciones
FOR EACH ROW
  SET NEW.cuenta = LEFT(LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)), 80);

DROP TRIGGER IF EXISTS sys_grabaciones_propia_bd;
CREATE TRIGGER sys_grabaciones_propia_bd BEFORE DELETE ON sys_grabaciones
FOR EACH ROW
BEGIN
  IF OLD.cuenta <> LEFT(LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)), 80)
     AND NOT fn_cuenta_global(SUBSTRING_INDEX(SESSION_USER(), '@', 1)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Una grabación de otro usuario no se retira';
  END IF;
END;
