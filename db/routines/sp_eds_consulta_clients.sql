-- The station clients of every company of the database, by document, each with the third party of
-- the system it is: edsc_teskalnit is the third party's id, or the document
-- itself (the id proposed for a new one) with a blank name while there is
-- none.
CREATE OR REPLACE PROCEDURE sp_eds_consulta_clients()
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT c.edsc_document, c.edsc_document_type, c.edsc_name, c.edsc_last_name, c.edsc_address,
         c.edsc_phone, c.edsc_city_code, c.edsc_email,
         IFNULL(t.TER_NIT, c.edsc_document) AS edsc_teskalnit,
         IFNULL(t.TER_NOMBRE, '') AS edsc_teskalnombre
    FROM eds_clients c
    LEFT JOIN mae_terceros t ON t.TER_NIT = c.edsc_document
   ORDER BY c.edsc_document, c.empresa;
END;
