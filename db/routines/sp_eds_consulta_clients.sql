-- The station clients of every company of the database, by document, each with the third party of
-- the system it is: edsc_teskalnit is the NIT the client was carried to
-- ("Importar Terceros Seleccionados", eds_clients_terceros), or, while it
-- was carried to none, its document (the id proposed for a new one);
-- edsc_teskalnombre is that third party's name, blank while there is none.
CREATE OR REPLACE PROCEDURE sp_eds_consulta_clients()
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT c.edsc_document, c.edsc_document_type, c.edsc_name, c.edsc_last_name, c.edsc_address,
         c.edsc_phone, c.edsc_city_code, c.edsc_email,
         IFNULL(l.edsc_teskalnit, c.edsc_document) AS edsc_teskalnit,
         IFNULL(t.TER_NOMBRE, '') AS edsc_teskalnombre
    FROM eds_clients c
    LEFT JOIN eds_clients_terceros l ON l.edsc_document = c.edsc_document
    LEFT JOIN mae_terceros t ON t.TER_NIT = IFNULL(l.edsc_teskalnit, c.edsc_document)
   ORDER BY c.edsc_document, c.empresa;
END;
