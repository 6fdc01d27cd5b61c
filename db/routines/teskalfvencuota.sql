-- The due date of a credit instalment named as a document number
-- "credit-instalment" (both whole numbers) of the company; NULL for any other
-- document, an instalment that does not exist or one without a date. The
-- type is not part of the name: receipts give instalments their own types.
CREATE OR REPLACE FUNCTION Teskalfvencuota(p_empresa INT UNSIGNED, p_tipo VARCHAR(5),
                                           p_numero VARCHAR(20))
RETURNS DATE
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_fecha CHAR(10);
  IF p_numero IS NULL OR p_numero NOT REGEXP '^[0-9]{1,18}-[0-9]{1,9}$' THEN
    RETURN NULL;
  END IF;
  SET v_fecha = (
    SELECT d.cred_feccta
      FROM cred_creditos_det d
      JOIN cred_creditos_cab c ON c.id1 = d.cred_id
     WHERE c.empresa = p_empresa
       AND d.cred_id = CAST(SUBSTRING_INDEX(p_numero, '-', 1) AS UNSIGNED)
       AND d.cred_cuota = CAST(SUBSTRING_INDEX(p_numero, '-', -1) AS UNSIGNED));
  IF v_fecha IS NULL OR v_fecha NOT REGEXP '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' OR v_fecha LIKE '0000%' THEN
    RETURN NULL;
  END IF;
  RETURN STR_TO_DATE(v_fecha, '%Y/%m/%d');
END;
