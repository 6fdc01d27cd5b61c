-- Whether the session may change a bank account's cheque counter
-- (mae_puc.puc_proxcheque), for the chart's own triggers; sessions cannot call
-- it. Moving a counter forward (a cheque drawn, a chart copied) takes, in the
-- account's company, the treasury right ("3…") or the chart's ("11"); moving
-- it back, deleting an account that numbers cheques or moving its counter to
-- another account takes the chart's: a counter run back hands a cheque number
-- out twice. Administrators of this database and accounts with global
-- privileges (the installation) may do all of it. The caller is read from
-- the copies of usuarios and usu_permisos (sys_usuarios, sys_permisos), which
-- no session writes, hides or locks.
CREATE OR REPLACE PROCEDURE sp_cheque_autorizado(IN p_empresa INT UNSIGNED, IN p_atras BOOLEAN)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_quien VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  IF NOT (fn_cuenta_global(v_quien)
          OR EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_quien AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM sys_permisos
                      WHERE empresa = p_empresa AND id = v_quien AND op_tipo = 'op'
                        AND (TRIM(op_id_1) = '11' OR (NOT p_atras AND op_id_1 LIKE '3%')))) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para cambiar el número del próximo cheque';
  END IF;
END;
