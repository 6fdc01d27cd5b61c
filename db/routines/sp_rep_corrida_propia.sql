-- The report builder's runs belong to the account that made them: a session
-- may write or delete a run's rows only when the run is its own (its
-- account, set by the server when the run was taken, in rep_corridas). Rows
-- of a run that is gone may go. Called by the work tables' triggers.
CREATE OR REPLACE PROCEDURE sp_rep_corrida_propia(IN p_corrida BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF EXISTS (SELECT 1 FROM rep_corridas
              WHERE corrida = p_corrida
                AND cuenta <> LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El informe en curso es de otro usuario';
  END IF;
END;
