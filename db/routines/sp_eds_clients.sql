-- The clients a clients query fetched, into the station clients of the
-- query's own company (the desk names the query only), keyed by their
-- document number: a client already there takes the answer's data, so a
-- second run adds nothing. Marks the query imported. Runs in the caller's
-- unit of work; writes no table outside eds_*, each row of the query's
-- company, which the company check holds to the user's companies.
CREATE OR REPLACE PROCEDURE sp_eds_clients(IN p_consulta BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_empresa INT UNSIGNED DEFAULT (
    SELECT c.empresa FROM eds_consultas c WHERE c.id = p_consulta AND c.eds_servicio = 'clients');
  DECLARE v_respuesta LONGTEXT DEFAULT (
    SELECT r.respuesta FROM eds_consultas c JOIN eds_respuestas r ON r.consulta = c.id
     WHERE c.id = p_consulta AND c.eds_servicio = 'clients');
  IF v_respuesta IS NULL THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La consulta no es de clientes o no tiene respuesta del proveedor';
  END IF;
  INSERT INTO eds_clients (empresa, edsc_document, edsc_document_type, edsc_name, edsc_last_name,
                           edsc_address, edsc_phone, edsc_city_code, edsc_email, edsc_consulta)
  SELECT v_empresa, j.documento, IFNULL(j.tipo, ''), IFNULL(j.nombre, ''), IFNULL(j.apellido, ''),
         IFNULL(j.direccion, ''), IFNULL(j.telefono, ''), IFNULL(j.ciudad, ''),
         IFNULL(j.correo, ''), p_consulta
    FROM JSON_TABLE(v_respuesta, '$[*]' COLUMNS (
           documento BIGINT UNSIGNED PATH '$.document',
           tipo VARCHAR(5) PATH '$.document_type',
           nombre VARCHAR(255) PATH '$.name',
           apellido VARCHAR(100) PATH '$.last_name',
           direccion VARCHAR(100) PATH '$.address',
           telefono VARCHAR(50) PATH '$.phone',
           ciudad VARCHAR(5) PATH '$.city_code',
           correo VARCHAR(100) PATH '$.email')) j
   WHERE j.documento IS NOT NULL
  ON DUPLICATE KEY UPDATE edsc_document_type = VALUES(edsc_document_type),
                          edsc_name = VALUES(edsc_name), edsc_last_name = VALUES(edsc_last_name),
                          edsc_address = VALUES(edsc_address), edsc_phone = VALUES(edsc_phone),
                          edsc_city_code = VALUES(edsc_city_code), edsc_email = VALUES(edsc_email),
                          edsc_consulta = VALUES(edsc_consulta);
  UPDATE eds_consultas SET eds_transfer = 1 WHERE id = p_consulta;
END;
