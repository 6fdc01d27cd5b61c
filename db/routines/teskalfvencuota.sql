-- The due date of a credit's instalment, for a control document numbered
-- "credit-instalment" ("123-2": instalment 2 of credit 123) of the company;
-- NULL for any other number, or when the instalment has no date. The type of
-- the document is not looked at: the number alone names the instalment.
CREATE OR REPLACE FUNCTION Teskalfvencuota(p_empresa INT UNSIGNED, p_tipo VARCHAR(5),
                                           p_numero VARCHAR(20))
RETURNS DATE
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_credito VARCHAR(20) DEFAULT TRIM(SUBSTRING_INDEX(p_numero, '-', 1));
  DECLARE v_cuota VARCHAR(20) DEFAULT TRIM(SUBSTRING_INDEX(SUBSTRING_INDEX(p_numero, '-', 2), '-', -1));
  DECLARE v_fecha VARCHAR(10);
  IF p_numero IS NULL OR LOCATE('-', p_numero) = 0 OR v_credito NOT REGEXP '^[0-9]{1,18}$'
     OR v_cuota NOT REGEXP '^[0-9]{1,9}$' THEN
    RETURN NULL;
  END IF;
  SELECT d.cred_feccta INTO v_fecha
    FROM cred_creditos_cab c
    JOIN cred_creditos_det d ON d.cred_id = c.id1
   WHERE c.empresa = p_empresa AND c.id1 = CAST(v_credito AS UNSIGNED)
     AND d.cred_cuota = CAST(v_cuota AS UNSIGNED)
   LIMIT 1;
  IF v_fecha IS NULL OR v_fecha NOT REGEXP '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' OR v_fecha = '0000/00/00' THEN
    RETURN NULL;
  END IF;
  RETURN STR_TO_DATE(v_fecha, '%Y/%m/%d');
END;
