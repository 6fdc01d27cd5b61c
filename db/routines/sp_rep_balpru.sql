-- "SP-BALPRU", the trial balance by account level, into rep_balpru under the
-- run's key: the lines and filters of sp_rep_sumas_cuentas rolled up by
-- sp_rep_niveles. Signs by the cut code's nature in the year's chart ("Cre",
-- else "Deb"); a code the chart lacks has a blank name, debit nature and
-- "May" when an account lies below it, else "Aux".
CREATE OR REPLACE PROCEDURE sp_rep_balpru(IN p_corrida BIGINT UNSIGNED, IN p_empresa INT UNSIGNED,
                                          IN p_fecini DATE, IN p_fecfin DATE,
                                          IN p_ctaini VARCHAR(20), IN p_ctafin VARCHAR(20),
                                          IN p_sin_cierre BOOLEAN, IN p_suc VARCHAR(5),
                                          IN p_cen VARCHAR(5), IN p_proy VARCHAR(10),
                                          IN p_terceros VARCHAR(1000))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_rep_sumas_cuentas(p_corrida, p_empresa, p_fecini, p_fecfin, p_ctaini, p_ctafin,
                            p_sin_cierre, p_suc, p_cen, p_proy, p_terceros);
  CALL sp_rep_niveles(p_corrida);
  INSERT INTO rep_balpru (corrida, temp_cod, temp_nom, temp_nat, temp_desc, temp_sumdesc, temp_niv,
                          temp_ma, temp_sa, temp_db, temp_cr, temp_sf)
  SELECT p_corrida, x.codigo, x.nom, x.nat, x.descr, CHAR_LENGTH(x.codigo), x.nivel, x.ma,
         IF(x.nat = 'Cre', x.ant_credito - x.ant_debito, x.ant_debito - x.ant_credito),
         x.debito, x.credito,
         IF(x.nat = 'Cre', x.ant_credito - x.ant_debito + x.credito - x.debito,
            x.ant_debito - x.ant_credito + x.debito - x.credito)
    FROM (SELECT n.codigo, n.nivel, n.ant_debito, n.ant_credito, n.debito, n.credito,
                 IFNULL(p.puc_nom, '') AS nom, IF(p.puc_nat = 'Cre', 'Cre', 'Deb') AS nat,
                 IFNULL(p.puc_desc, '') AS descr,
                 IF(p.puc_cod IS NULL, IF(n.abajo, 'May', 'Aux'),
                    IF(LEFT(p.puc_ma, 3) = 'May', 'May', 'Aux')) AS ma
            FROM rep_niveles n
            LEFT JOIN mae_puc p ON p.empresa = p_empresa AND p.puc_ano = YEAR(p_fecini)
                               AND p.puc_cod = RPAD(n.codigo, 20, '0')
           WHERE n.corrida = p_corrida) x;
  DELETE FROM rep_niveles WHERE corrida = p_corrida;
  DELETE FROM rep_cuentas WHERE corrida = p_corrida;
END;
