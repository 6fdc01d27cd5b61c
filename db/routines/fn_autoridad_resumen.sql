-- The tax authority's stand-in (TAXWIRE) checks a note's CUDE and a payroll
-- document's CUNE with the PIN the authority holds for the issuer's software
-- (fe_autoridad_software), and the PIN never leaves the database: the
-- SHA-384, in lower-case hex, of p_antes, the PIN and p_despues; NULL when
-- the software is not registered for that tax id. It runs as its definer
-- because sessions may not read the PIN, for whoever may sign electronic
-- documents (fn_puede_firmar), and only for the tax id of a company of this
-- database the caller signs for (fn_fe_derecho; the installation any): no
-- signer hashes with another issuer's PIN. Anyone else is refused.
CREATE OR REPLACE FUNCTION fn_autoridad_resumen(p_nit BIGINT UNSIGNED, p_software VARCHAR(512),
                                                p_antes TEXT, p_despues TEXT)
  RETURNS CHAR(96)
  READS SQL DATA
  SQL SECURITY DEFINER
BEGIN
  IF NOT fn_puede_firmar()
     OR NOT (fn_cuenta_global(LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)))
             OR EXISTS (SELECT 1 FROM empresas WHERE nit = p_nit AND fn_fe_derecho(cod))) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para firmar documentos electrónicos';
  END IF;
  RETURN (SELECT LOWER(SHA2(CONCAT(p_antes, sw_pin, p_despues), 384)) FROM fe_autoridad_software
           WHERE nit = p_nit AND sw_id = p_software LIMIT 1);
END;
