-- The documents the tax authority accepted, as the authority's stand-in
-- (TAXWIRE) remembers them from the records it answered: each accepted
-- record (fe_final 'true' with its application response) whose code is
-- p_cufe, or whose application response holds the text p_referencia (a
-- document reference by number), by id: its id, code, year and header, the
-- application response and the signed document it received. A NULL argument
-- matches nothing. It runs with the caller's rights.
CREATE OR REPLACE PROCEDURE sp_fe_aceptados(IN p_cufe VARCHAR(200),
                                            IN p_referencia VARCHAR(300))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT id, fe_cufe, cab_ano, cab_id, fe_app_response,
         IFNULL(fe_xml_firmado, '') AS fe_xml_firmado
    FROM movinv_cab_fe
   WHERE fe_final = 'true' AND IFNULL(fe_app_response, '') <> ''
     AND (fe_cufe = p_cufe OR LOCATE(p_referencia, fe_app_response) > 0)
   ORDER BY id;
END;
