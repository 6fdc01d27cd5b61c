-- "SP-BALPRU", the trial balance by account level, into rep_balpru under the
-- run's key: the lines and filters of sp_rep_sumas_cuentas from January 1 of
-- the start date's year, rolled up by sp_rep_niveles; balances by the cut
-- code's nature (fn_rep_saldo's rule written out: the function called twice
-- a row cost more than the row's insert).
CREATE OR REPLACE PROCEDURE sp_rep_balpru(IN p_corrida BIGINT UNSIGNED, IN p_empresa INT UNSIGNED,
                                          IN p_fecini DATE, IN p_fecfin DATE,
                                          IN p_ctaini VARCHAR(20), IN p_ctafin VARCHAR(20),
                                          IN p_sin_cierre BOOLEAN, IN p_suc VARCHAR(5),
                                          IN p_cen VARCHAR(5), IN p_proy VARCHAR(10),
                                          IN p_terceros VARCHAR(1000))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_rep_sumas_cuentas(p_corrida, p_empresa, MAKEDATE(YEAR(p_fecini), 1), p_fecini,
                            p_fecfin, p_ctaini, p_ctafin, p_sin_cierre, p_suc, p_cen, p_proy,
                            p_terceros, FALSE, FALSE);
  CALL sp_rep_niveles(p_corrida);
  INSERT INTO rep_balpru (corrida, temp_cod, temp_nom, temp_nat, temp_desc, temp_sumdesc, temp_niv,
                          temp_ma, temp_sa, temp_db, temp_cr, temp_sf)
  SELECT p_corrida, codigo, nombre, naturaleza, mascara, largo, nivel, mayor,
         IF(naturaleza = 'Deb', ant_debito - ant_credito, ant_credito - ant_debito), debito,
         credito,
         IF(naturaleza = 'Deb', ant_debito + debito - ant_credito - credito,
            ant_credito + credito - ant_debito - debito)
    FROM rep_niveles
   WHERE corrida = p_corrida;
  CALL sp_rep_fin_trabajo(p_corrida);
END;
