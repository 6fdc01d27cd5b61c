-- A third party as another system names it: sp_ter_integra(documento, centro).
--
-- The invoice import turns an origin's customer or supplier document into the
-- company's third party: the one whose TER_NIT is the document's digits (a
-- check digit after "-" left out), with its branch named like the origin's
-- cost-centre text (0 when none is) and 1 in ter_Teskal_noiva when its RUT
-- says it is not responsible for VAT (O-49). No third party, no row. It runs
-- with its caller's rights.
CREATE OR REPLACE PROCEDURE sp_ter_integra(IN p_documento VARCHAR(50), IN p_centro VARCHAR(100))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_digitos VARCHAR(50) DEFAULT
    REGEXP_REPLACE(SUBSTRING_INDEX(IFNULL(p_documento, ''), '-', 1), '[^0-9]', '');
  SELECT t.TER_NIT AS ter_Teskal,
         IFNULL((SELECT MIN(s.tsuc_cod) FROM mae_terceros_suc s
                  WHERE s.ter_nit = t.TER_NIT AND s.tsuc_nom = RTRIM(IFNULL(p_centro, ''))
                    AND RTRIM(IFNULL(p_centro, '')) <> ''), 0) AS ter_Teskal_suc,
         IF(EXISTS (SELECT 1 FROM mae_terceros_rut r
                     WHERE r.nit = t.TER_NIT AND r.rut_id = 'O-49'), 1, 0) AS ter_Teskal_noiva
    FROM mae_terceros t
   WHERE v_digitos <> '' AND CHAR_LENGTH(v_digitos) <= 14
     AND t.TER_NIT = CAST(v_digitos AS UNSIGNED);
END;
