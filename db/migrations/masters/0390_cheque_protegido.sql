-- The cheque counters of the bank accounts (puc_proxcheque) move only as the
-- rights allow (sp_cheque_autorizado): a session that may write the chart
-- could otherwise run a counter back, by an UPDATE, an INSERT ... ON
-- DUPLICATE KEY UPDATE, a row deleted and inserted again or two accounts'
-- codes swapped, and the next cheque would carry a number already drawn.
-- Every change is in the audit log (the chart's audit triggers).
CREATE TRIGGER IF NOT EXISTS mae_puc_cheque_alta BEFORE INSERT ON mae_puc
  FOR EACH ROW
  IF NEW.puc_proxcheque <> 0 THEN
    CALL sp_cheque_autorizado(NEW.empresa, FALSE);
  END IF;

CREATE TRIGGER IF NOT EXISTS mae_puc_cheque_cambio BEFORE UPDATE ON mae_puc
  FOR EACH ROW
BEGIN
  IF NEW.puc_proxcheque <> OLD.puc_proxcheque THEN
    CALL sp_cheque_autorizado(NEW.empresa, NEW.puc_proxcheque < OLD.puc_proxcheque);
  END IF;
  IF OLD.puc_proxcheque <> 0
     AND NOT (NEW.empresa <=> OLD.empresa AND NEW.puc_ano <=> OLD.puc_ano
              AND NEW.puc_cod <=> OLD.puc_cod) THEN
    CALL sp_cheque_autorizado(OLD.empresa, TRUE);
  END IF;
END;

CREATE TRIGGER IF NOT EXISTS mae_puc_cheque_baja BEFORE DELETE ON mae_puc
  FOR EACH ROW
  IF OLD.puc_proxcheque <> 0 THEN
    CALL sp_cheque_autorizado(OLD.empresa, TRUE);
  END IF;
