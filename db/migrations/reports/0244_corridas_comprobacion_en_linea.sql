-- The trial balances' work tables check that a run is the session's own in
-- the trigger itself (sp_rep_corrida_propia's test, the same statement and
-- message): called from each row's trigger, the procedure cost more than the
-- row's own insert or delete, and a trial balance by third party writes and
-- deletes thousands of them.
DROP TRIGGER IF EXISTS rep_balpru_corrida_alta;
CREATE TRIGGER rep_balpru_corrida_alta BEFORE INSERT ON rep_balpru
  FOR EACH ROW
BEGIN
  IF EXISTS (SELECT 1 FROM rep_corridas
              WHERE corrida = NEW.corrida
                AND cuenta <> LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El informe en curso es de otro usuario';
  END IF;
END;

DROP TRIGGER IF EXISTS rep_balpru_corrida_baja;
CREATE TRIGGER rep_balpru_corrida_baja BEFORE DELETE ON rep_balpru
  FOR EACH ROW
BEGIN
  IF EXISTS (SELECT 1 FROM rep_corridas
              WHERE corrida = OLD.corrida
                AND cuenta <> LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El informe en curso es de otro usuario';
  END IF;
END;

DROP TRIGGER IF EXISTS rep_balpru_ter_corrida_alta;
CREATE TRIGGER rep_balpru_ter_corrida_alta BEFORE INSERT ON rep_balpru_ter
  FOR EACH ROW
BEGIN
  IF EXISTS (SELECT 1 FROM rep_corridas
              WHERE corrida = NEW.corrida
                AND cuenta <> LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El informe en curso es de otro usuario';
  END IF;
END;

DROP TRIGGER IF EXISTS rep_balpru_ter_corrida_baja;
CREATE TRIGGER rep_balpru_ter_corrida_baja BEFORE DELETE ON rep_balpru_ter
  FOR EACH ROW
BEGIN
  IF EXISTS (SELECT 1 FROM rep_corridas
              WHERE corrida = OLD.corrida
                AND cuenta <> LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El informe en curso es de otro usuario';
  END IF;
END;
