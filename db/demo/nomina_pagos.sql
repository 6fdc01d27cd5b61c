-- What the payment of the demo's settlements needs: the bank account and the
-- general cash (a paying cash account) in the chart of the payroll's year,
-- copied from the current year's when the two differ, and the year's
-- service-bonus payment dates. The disbursement type CE is maestros_tipos.sql's.
SET @nom_ano = (SELECT MAX(cab_ano) FROM nom_liqempl_cab WHERE empresa = 1);
CREATE TEMPORARY TABLE tmp_demo_pago_cuentas AS
  SELECT * FROM mae_puc
   WHERE empresa = 1 AND puc_ano = YEAR(CURDATE())
     AND puc_cod IN (RPAD('1105', 20, '0'), RPAD('110505', 20, '0'), RPAD('1110', 20, '0'),
                     RPAD('111005', 20, '0'));
UPDATE tmp_demo_pago_cuentas SET puc_ano = @nom_ano;
INSERT IGNORE INTO mae_puc SELECT * FROM tmp_demo_pago_cuentas;
DROP TEMPORARY TABLE tmp_demo_pago_cuentas;
UPDATE mae_puc SET puc_tipo_cajapag = 1
 WHERE empresa = 1 AND puc_ano = @nom_ano AND puc_cod = RPAD('110505', 20, '0');
INSERT IGNORE INTO nom_fijos_prima (empresa, ano, fecha)
VALUES (1, @nom_ano, CONCAT(@nom_ano, '-06-30')), (1, @nom_ano, CONCAT(@nom_ano, '-12-20'));
