-- A budget's header takes its lines and their changes with it, in the
-- statement that deletes it: the budget list deletes the header alone. The
-- lines go before the header, so their own company and audit triggers still
-- find the header they hang from.
CREATE TRIGGER IF NOT EXISTS presup_cab_baja BEFORE DELETE ON presup_cab
  FOR EACH ROW
BEGIN
  DELETE m FROM presup_mov m JOIN presup_det d ON d.id_det = m.id_det
   WHERE d.cab_id = OLD.cab_id;
  DELETE FROM presup_det WHERE cab_id = OLD.cab_id;
END;
