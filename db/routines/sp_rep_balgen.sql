-- "SP-BALGEN", the balance sheet at the end date, into rep_balgen under the
-- run's key: every line of the start date's year up to the end date, whatever
-- its voucher's kind, rolled up as sp_rep_niveles does by the levels the
-- accounts of the balance-sheet group ("Bal" on the account's own chart row of
-- the year) reach, each level summing every account below it; each row in the
-- class of its first digit, its balance by the code's nature. Then the profit
-- of the period, credit minus debit of the year's "GyP" lines (the group
-- found the same way), as the row "3600" (added to it when the walk wrote a
-- "3600", which takes the profit's name when the chart has no row its code finds) and
-- added to "36" and "3", and the total of
-- liabilities and equity "2Y3" (a class without rows counts as zero). The
-- account range and the filters do not apply.
CREATE OR REPLACE PROCEDURE sp_rep_balgen(IN p_corrida BIGINT UNSIGNED, IN p_empresa INT UNSIGNED,
                                          IN p_fecini DATE, IN p_fecfin DATE,
                                          IN p_ctaini VARCHAR(20), IN p_ctafin VARCHAR(20),
                                          IN p_sin_cierre BOOLEAN, IN p_suc VARCHAR(5),
                                          IN p_cen VARCHAR(5), IN p_proy VARCHAR(10),
                                          IN p_terceros VARCHAR(1000))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_util DECIMAL(20,2);
  DECLARE v_pasivo DECIMAL(20,2);
  DECLARE v_patrimonio DECIMAL(20,2);
  CALL sp_rep_sumas_cuentas(p_corrida, p_empresa, MAKEDATE(YEAR(p_fecini), 1),
                            MAKEDATE(YEAR(p_fecini), 1), p_fecfin, '', REPEAT('9', 20), FALSE,
                            NULL, NULL, NULL, NULL, FALSE, TRUE);
  UPDATE rep_cuentas SET puc = fn_rep_puc_cuenta(empresa, anio, cuenta)
   WHERE corrida = p_corrida;
  SET v_util = IFNULL((SELECT SUM(c.ant_credito + c.credito - c.ant_debito - c.debito)
                         FROM rep_cuentas c
                         JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = c.anio
                                       AND p.puc_cod = c.puc
                        WHERE c.corrida = p_corrida AND p.puc_gru = 'GyP'), 0);
  -- The levels are walked from the balance-sheet group's accounts; each
  -- level sums every account of the chart below it, of whatever group.
  DELETE FROM rep_cuentas WHERE corrida = p_corrida AND puc IS NULL;
  UPDATE rep_cuentas
     SET corta = IFNULL((SELECT p.puc_gru FROM mae_puc p
                          WHERE p.empresa = rep_cuentas.empresa AND p.puc_ano = rep_cuentas.anio
                            AND p.puc_cod = rep_cuentas.puc), '') = 'Bal'
   WHERE corrida = p_corrida;
  CALL sp_rep_niveles(p_corrida);
  INSERT INTO rep_balgen (corrida, temp_grupo, temp_cod, temp_nom, temp_nat, temp_desc,
                          temp_sumdesc, temp_niv, temp_ma, temp_sf)
  SELECT p_corrida, CAST(LEFT(codigo, 1) AS UNSIGNED), codigo, nombre, naturaleza, mascara,
         largo, nivel, mayor,
         fn_rep_saldo(naturaleza, ant_debito + debito, ant_credito + credito)
    FROM rep_niveles
   WHERE corrida = p_corrida;
  CALL sp_rep_fin_trabajo(p_corrida);
  SET v_pasivo = IFNULL((SELECT temp_sf FROM rep_balgen
                          WHERE corrida = p_corrida AND temp_grupo = 2 AND temp_cod = '2'), 0);
  SET v_patrimonio = IFNULL((SELECT temp_sf FROM rep_balgen
                              WHERE corrida = p_corrida AND temp_grupo = 3 AND temp_cod = '3'), 0);
  INSERT INTO rep_balgen (corrida, temp_grupo, temp_cod, temp_nom, temp_nat, temp_desc,
                          temp_sumdesc, temp_niv, temp_ma, temp_sf)
  VALUES (p_corrida, 3, '3600', 'UTILIDAD O PERDIDA DEL PERIODO', 'Cre', '11200000000000000000',
          4, 3, 'May', v_util)
  ON DUPLICATE KEY UPDATE temp_sf = temp_sf + VALUES(temp_sf),
                          temp_nom = IF(temp_nom = '', VALUES(temp_nom), temp_nom);
  UPDATE rep_balgen SET temp_sf = temp_sf + v_util
   WHERE corrida = p_corrida AND temp_grupo = 3 AND temp_cod IN ('36', '3');
  INSERT INTO rep_balgen (corrida, temp_grupo, temp_cod, temp_nom, temp_nat, temp_desc,
                          temp_sumdesc, temp_niv, temp_ma, temp_sf)
  VALUES (p_corrida, 4, '2Y3', 'TOTAL PASIVO MAS PATRIMONIO', 'Cre', '0', 0, 0, 'May',
          v_pasivo + v_patrimonio + v_util);
END;
