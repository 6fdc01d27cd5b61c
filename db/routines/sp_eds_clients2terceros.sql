-- A station client made a third party of the system ("Importar Terceros
-- Seleccionados"): the station client whose document is p_documento (of any
-- company, the first company's where several have it: the desk names no
-- company) becomes, or updates, the third party p_nit. A new one is inserted
-- with its check digit and the client's id type (13 when it has none); a
-- stored one takes only the client's names, address, phone, city and email,
-- and keeps its id type and check digit. Type 31 (a company) writes the name
-- as the business name, any other as first name and first surname; the city
-- is written only when it is the authority's five digits (department and
-- municipality). The display name is the name and the surname with one blank
-- between them. The NIT is then kept as the client's third party
-- (eds_clients_terceros), which the imported clients view lists. A NIT of 0
-- (a third party of no one) or no such client writes nothing.
--
-- Runs as its caller, in the caller's unit of work: reading the station
-- clients asks the station's right, writing the third parties the masters'
-- grants. The third party is written first, in a single statement, so a
-- refused value leaves nothing; the link comes after it, on a station table
-- the caller has just read and so may write. The tables' own triggers audit
-- both (and stamp the third party).
CREATE OR REPLACE PROCEDURE sp_eds_clients2terceros(IN p_documento BIGINT UNSIGNED,
                                                    IN p_nit BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_hay INT;
  DECLARE v_nombre VARCHAR(400);
  DECLARE v_clase VARCHAR(5);
  DECLARE v_ciudad BOOLEAN;
  DECLARE v_resto BIGINT UNSIGNED;
  DECLARE v_suma INT DEFAULT 0;
  DECLARE v_i INT DEFAULT 1;
  DECLARE v_dv INT;
  -- The client is read first, so a caller without the station's right is
  -- refused whatever it sends.
  FOR c IN (SELECT edsc_document_type, edsc_name, edsc_last_name, edsc_address, edsc_phone,
                   edsc_city_code, edsc_email
              FROM eds_clients WHERE edsc_document = p_documento
             ORDER BY empresa LIMIT 1) DO
    IF IFNULL(p_nit, 0) <> 0 THEN
      SET v_nombre = IF(c.edsc_last_name = '', c.edsc_name,
                        IF(c.edsc_name = '', c.edsc_last_name,
                           CONCAT(c.edsc_name, ' ', c.edsc_last_name)));
      SET v_clase = IF(c.edsc_document_type = '', '13', c.edsc_document_type);
      SET v_ciudad = c.edsc_city_code REGEXP '^[0-9]{5}$';
      SELECT COUNT(*) INTO v_hay FROM mae_terceros WHERE TER_NIT = p_nit FOR UPDATE;
      IF v_hay = 0 THEN
        -- The tax authority's modulus-11 check digit: weights from the
        -- rightmost digit leftwards.
        SET v_resto = p_nit;
        WHILE v_resto > 0 AND v_i <= 15 DO
          SET v_suma = v_suma + ELT(v_i, 3, 7, 13, 17, 19, 23, 29, 37, 41, 43, 47, 53, 59, 67, 71)
                                * (v_resto MOD 10);
          SET v_resto = v_resto DIV 10;
          SET v_i = v_i + 1;
        END WHILE;
        SET v_dv = IF(v_suma MOD 11 <= 1, v_suma MOD 11, 11 - v_suma MOD 11);
        INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_RSOCIAL, TER_1NOMBRE,
                                  TER_1APELLIDO, TER_DIR, TER_TEL, TER_EMAIL, TER_DEPTO,
                                  TER_MUNI, TER_NOMBRE)
        VALUES (p_nit, v_dv, v_clase, IF(c.edsc_document_type = '31', v_nombre, ''),
                IF(c.edsc_document_type = '31', '', c.edsc_name),
                IF(c.edsc_document_type = '31', '', c.edsc_last_name), c.edsc_address,
                c.edsc_phone, c.edsc_email, IF(v_ciudad, LEFT(c.edsc_city_code, 2), ''),
                IF(v_ciudad, SUBSTRING(c.edsc_city_code, 3), ''), v_nombre);
      ELSE
        UPDATE mae_terceros
           SET TER_RSOCIAL = IF(c.edsc_document_type = '31', v_nombre, TER_RSOCIAL),
               TER_1NOMBRE = IF(c.edsc_document_type = '31', TER_1NOMBRE, c.edsc_name),
               TER_1APELLIDO = IF(c.edsc_document_type = '31', TER_1APELLIDO, c.edsc_last_name),
               TER_DIR = c.edsc_address, TER_TEL = c.edsc_phone, TER_EMAIL = c.edsc_email,
               TER_DEPTO = IF(v_ciudad, LEFT(c.edsc_city_code, 2), TER_DEPTO),
               TER_MUNI = IF(v_ciudad, SUBSTRING(c.edsc_city_code, 3), TER_MUNI),
               TER_NOMBRE = v_nombre
         WHERE TER_NIT = p_nit;
      END IF;
      INSERT INTO eds_clients_terceros (edsc_document, edsc_teskalnit)
      VALUES (p_documento, p_nit)
      ON DUPLICATE KEY UPDATE edsc_teskalnit = VALUES(edsc_teskalnit);
    END IF;
  END FOR;
END;
