-- One credit instalment as the cash receipt pays it: for the company, the
-- document number "credit-instalment" ("123-2"), the debtor and what is still
-- owed on the document, one row with
--   reg_capital    the capital still owed: the smaller of the balance and
--                  the instalment's capital (payments go to interest first)
--   reg_intereses  the rest of the balance, the current interest still owed
--   reg_tasamora   the credit's late-interest rate (percent a year)
--   reg_tasa       the credit's own rate
--   reg_id         the refinancing (cred_creditos_cabr) the instalment
--                  belongs to; 0 for an instalment of the credit itself
-- A refinanced instalment, "credit-REF-instalment" ("123-REF-002"), is read
-- the same way from the credit's latest active refinancing
-- (cred_creditos_cabr/_detr), with its rates.
-- No row for a number that names no instalment of that debtor's credits.
CREATE OR REPLACE PROCEDURE sp_consulta_cuotascredito(p_empresa INT UNSIGNED,
                                                      p_numero VARCHAR(20),
                                                      p_tercero BIGINT UNSIGNED,
                                                      p_saldo DECIMAL(18,2))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_credito VARCHAR(20) DEFAULT TRIM(SUBSTRING_INDEX(p_numero, '-', 1));
  DECLARE v_cuota VARCHAR(20) DEFAULT TRIM(SUBSTRING_INDEX(SUBSTRING_INDEX(p_numero, '-', 2), '-', -1));
  DECLARE v_id BIGINT UNSIGNED DEFAULT NULL;
  DECLARE v_num INT UNSIGNED DEFAULT NULL;
  DECLARE v_ref INT UNSIGNED DEFAULT NULL;
  IF p_numero IS NOT NULL AND LOCATE('-', p_numero) > 0 AND v_credito REGEXP '^[0-9]{1,18}$'
     AND v_cuota REGEXP '^[0-9]{1,9}$' THEN
    SET v_id = CAST(v_credito AS UNSIGNED);
    SET v_num = CAST(v_cuota AS UNSIGNED);
  ELSEIF p_numero IS NOT NULL AND v_credito REGEXP '^[0-9]{1,18}$' AND UPPER(v_cuota) = 'REF'
     AND TRIM(SUBSTRING_INDEX(p_numero, '-', -1)) REGEXP '^[0-9]{1,9}$'
     AND LENGTH(p_numero) - LENGTH(REPLACE(p_numero, '-', '')) = 2 THEN
    SET v_id = CAST(v_credito AS UNSIGNED);
    SET v_ref = CAST(TRIM(SUBSTRING_INDEX(p_numero, '-', -1)) AS UNSIGNED);
  END IF;
  IF v_ref IS NOT NULL THEN
    SELECT LEAST(IFNULL(p_saldo, 0), IFNULL(d.cred_cap, 0)) AS reg_capital,
           IFNULL(p_saldo, 0) - LEAST(IFNULL(p_saldo, 0), IFNULL(d.cred_cap, 0)) AS reg_intereses,
           IFNULL(r.credr_mora, 0) AS reg_tasamora,
           r.credr_tasa AS reg_tasa,
           r.id1 AS reg_id
      FROM cred_creditos_cab c
      JOIN cred_creditos_cabr r ON r.empresa = c.empresa AND r.id_cred = c.id1
      JOIN cred_creditos_detr d ON d.credr_id = r.id1
     WHERE c.empresa = p_empresa AND c.cred_deudor = p_tercero
       AND c.id1 = v_id AND d.cred_cuota = v_ref AND r.credr_estado = 'Activo'
     ORDER BY r.id1 DESC
     LIMIT 1;
  ELSE
    SELECT LEAST(IFNULL(p_saldo, 0), IFNULL(d.cred_cap, 0)) AS reg_capital,
           IFNULL(p_saldo, 0) - LEAST(IFNULL(p_saldo, 0), IFNULL(d.cred_cap, 0)) AS reg_intereses,
           IFNULL(c.cred_mora, 0) AS reg_tasamora,
           c.cred_tasa AS reg_tasa,
           0 AS reg_id
      FROM cred_creditos_cab c
      JOIN cred_creditos_det d ON d.cred_id = c.id1
     WHERE c.empresa = p_empresa AND c.cred_deudor = p_tercero
       AND c.id1 = v_id AND d.cred_cuota = v_num;
  END IF;
END;
