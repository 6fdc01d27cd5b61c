-- A run of the report builder is its account's: rep_corridas keeps the
-- account of the session that took the run (set here by the server, never
-- by the caller, and kept on every change), and neither the run nor the rows
-- of the work tables under its key may be written or deleted by another
-- session; each user's report reads and removes only its own run. The
-- routines' own work rows (rep_cuentas, rep_cuentas_ter, rep_niveles) live
-- only inside the run's transaction, deleted before it commits, so no other
-- session ever sees them.
ALTER TABLE rep_corridas ADD COLUMN IF NOT EXISTS cuenta VARCHAR(128) NOT NULL DEFAULT '' AFTER usuario;

CREATE TRIGGER IF NOT EXISTS rep_corridas_cuenta_alta BEFORE INSERT ON rep_corridas
  FOR EACH ROW
  SET NEW.cuenta = LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));

CREATE TRIGGER IF NOT EXISTS rep_corridas_cuenta_cambio BEFORE UPDATE ON rep_corridas
  FOR EACH ROW
BEGIN
  CALL sp_rep_corrida_propia(OLD.corrida);
  SET NEW.corrida = OLD.corrida, NEW.cuenta = OLD.cuenta;
END;

CREATE TRIGGER IF NOT EXISTS rep_corridas_cuenta_baja BEFORE DELETE ON rep_corridas
  FOR EACH ROW
  CALL sp_rep_corrida_propia(OLD.corrida);

CREATE TRIGGER IF NOT EXISTS rep_balpru_corrida_alta BEFORE INSERT ON rep_balpru
  FOR EACH ROW
  CALL sp_rep_corrida_propia(NEW.corrida);

CREATE TRIGGER IF NOT EXISTS rep_balpru_corrida_cambio BEFORE UPDATE ON rep_balpru
  FOR EACH ROW
BEGIN
  CALL sp_rep_corrida_propia(OLD.corrida);
  CALL sp_rep_corrida_propia(NEW.corrida);
END;

CREATE TRIGGER IF NOT EXISTS rep_balpru_corrida_baja BEFORE DELETE ON rep_balpru
  FOR EACH ROW
  CALL sp_rep_corrida_propia(OLD.corrida);

CREATE TRIGGER IF NOT EXISTS rep_balpru_ter_corrida_alta BEFORE INSERT ON rep_balpru_ter
  FOR EACH ROW
  CALL sp_rep_corrida_propia(NEW.corrida);

CREATE TRIGGER IF NOT EXISTS rep_balpru_ter_corrida_cambio BEFORE UPDATE ON rep_balpru_ter
  FOR EACH ROW
BEGIN
  CALL sp_rep_corrida_propia(OLD.corrida);
  CALL sp_rep_corrida_propia(NEW.corrida);
END;

CREATE TRIGGER IF NOT EXISTS rep_balpru_ter_corrida_baja BEFORE DELETE ON rep_balpru_ter
  FOR EACH ROW
  CALL sp_rep_corrida_propia(OLD.corrida);

CREATE TRIGGER IF NOT EXISTS rep_balgen_corrida_alta BEFORE INSERT ON rep_balgen
  FOR EACH ROW
  CALL sp_rep_corrida_propia(NEW.corrida);

CREATE TRIGGER IF NOT EXISTS rep_balgen_corrida_cambio BEFORE UPDATE ON rep_balgen
  FOR EACH ROW
BEGIN
  CALL sp_rep_corrida_propia(OLD.corrida);
  CALL sp_rep_corrida_propia(NEW.corrida);
END;

CREATE TRIGGER IF NOT EXISTS rep_balgen_corrida_baja BEFORE DELETE ON rep_balgen
  FOR EACH ROW
  CALL sp_rep_corrida_propia(OLD.corrida);

CREATE TRIGGER IF NOT EXISTS rep_gyp_corrida_alta BEFORE INSERT ON rep_gyp
  FOR EACH ROW
  CALL sp_rep_corrida_propia(NEW.corrida);

CREATE TRIGGER IF NOT EXISTS rep_gyp_corrida_cambio BEFORE UPDATE ON rep_gyp
  FOR EACH ROW
BEGIN
  CALL sp_rep_corrida_propia(OLD.corrida);
  CALL sp_rep_corrida_propia(NEW.corrida);
END;

CREATE TRIGGER IF NOT EXISTS rep_gyp_corrida_baja BEFORE DELETE ON rep_gyp
  FOR EACH ROW
  CALL sp_rep_corrida_propia(OLD.corrida);

CREATE TRIGGER IF NOT EXISTS rep_trirf_corrida_alta BEFORE INSERT ON rep_trirf
  FOR EACH ROW
  CALL sp_rep_corrida_propia(NEW.corrida);

CREATE TRIGGER IF NOT EXISTS rep_trirf_corrida_cambio BEFORE UPDATE ON rep_trirf
  FOR EACH ROW
BEGIN
  CALL sp_rep_corrida_propia(OLD.corrida);
  CALL sp_rep_corrida_propia(NEW.corrida);
END;

CREATE TRIGGER IF NOT EXISTS rep_trirf_corrida_baja BEFORE DELETE ON rep_trirf
  FOR EACH ROW
  CALL sp_rep_corrida_propia(OLD.corrida);
