-- The changes of state of an electronic document: what its outside steps
-- leave and the program's own judgement of them, so that sessions, the
-- signer and the authority's client need not write the records' tables.
--
-- sp_fe_estado(id, paso, texto, dato, acuse) on the record movinv_cab_fe.id:
--   'firmado'     the signed XML (texto); signed
--   'zip'         packed
--   'contenedor'  the signed attached document (texto)
--   'qr', 'pdf', 'correo'  the QR image, the PDF, the mail done
--   'envio'       the authority's answer to the sending (texto) and its
--                 tracking id (dato), the state query's answer cleared; with
--                 an acceptance (acuse, its application response) final
--   'consulta'    the answer to the state query (texto), valid when dato is
--                 '1'; with acuse (the acceptance the authority gave this
--                 document before) that acceptance, final
--   'aceptado'    the program's judgement of an acceptance: signed, packed,
--                 accepted, final
--   'reinicio'    the progress flags cleared, to build the document again
-- A record the authority accepted (fn_fe_aceptado) keeps what
-- it was accepted with: its signed XML is not written again nor its flags
-- cleared ('firmado', 'reinicio' refused, as sp_fe_xml refuses its XML), and
-- a later sending's or query's answer is stored beside the acceptance it
-- holds, never in its place; its attached document, QR, PDF and mail still
-- follow it.
-- sp_fe_estado_evento(recibido, evento, paso, texto) on the event "030" to
-- "033" of a received document:
--   'firmado'     the signed event (texto); refused for an event the
--                 authority accepted (the signer skips it, sp_fe_evento_xml
--                 keeps it)
--   'respuesta'   the authority's answer (texto) in the document's fep_0NN_res
--   'aceptado'    the same, and the event marked accepted
--   'banderas'    the five event flags of the document (fep_030 ... fep_034)
--                 from its stored answers: 1 where the authority's status
--                 code is "00"; nothing else of the row
--
-- Both run as their definer and never commit their caller's work. The
-- caller must sign the company's documents: an administrator of this
-- database, a user holding there the right of sales and electronic
-- invoicing ("5") or of payroll ("7"), or an account with global privileges
-- (the installation), all read from tables no session writes.
CREATE OR REPLACE FUNCTION fn_fe_derecho(p_empresa INT UNSIGNED)
  RETURNS BOOLEAN
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  RETURN EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
      OR fn_cuenta_global(v_invocador)
      OR EXISTS (SELECT 1 FROM sys_permisos
                  WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                    AND (op_id_1 LIKE '5%' OR op_id_1 LIKE '7%'));
END;

CREATE OR REPLACE PROCEDURE sp_fe_estado(IN p_id INT UNSIGNED, IN p_paso VARCHAR(10),
                                         IN p_texto MEDIUMTEXT, IN p_dato VARCHAR(256),
                                         IN p_acuse TEXT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_empresa INT UNSIGNED DEFAULT (SELECT empresa FROM movinv_cab_fe WHERE id = p_id);
  DECLARE v_aceptado TINYINT;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_estado THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_estado;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_estado = FALSE;
    SET @k_fe_estado = TRUE;
    SAVEPOINT k_fe_estado;
  END;
  IF v_empresa IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el documento electrónico';
  END IF;
  IF NOT fn_fe_derecho(v_empresa) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para firmar documentos electrónicos';
  END IF;
  SELECT fn_fe_aceptado(fe_dian_ok, fe_final) INTO v_aceptado FROM movinv_cab_fe WHERE id = p_id;
  IF v_aceptado AND p_paso IN ('firmado', 'reinicio') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El documento electrónico ya fue aceptado por la DIAN: no se genera de nuevo';
  END IF;
  CASE p_paso
    WHEN 'firmado' THEN
      UPDATE movinv_cab_fe SET fe_xml_firmado = p_texto, fe_firma_ok = 1 WHERE id = p_id;
    WHEN 'zip' THEN
      UPDATE movinv_cab_fe SET fe_zip_ok = 1 WHERE id = p_id;
    WHEN 'contenedor' THEN
      UPDATE movinv_cab_fe SET fe_contenedor = p_texto WHERE id = p_id;
    WHEN 'qr' THEN
      UPDATE movinv_cab_fe SET fe_qr_ok = 1 WHERE id = p_id;
    WHEN 'pdf' THEN
      UPDATE movinv_cab_fe SET fe_pdf_ok = 1 WHERE id = p_id;
    WHEN 'correo' THEN
      UPDATE movinv_cab_fe SET fe_mail_ok = 1 WHERE id = p_id;
    -- The answers' columns are TEXT, the parameter a MEDIUMTEXT (it carries
    -- the signed XML too): the server writes a routine's longer text into a
    -- smaller text column as its length modulo the column's limit, without
    -- a word, but refuses an expression's value that does not fit, as it
    -- refuses a direct write.
    WHEN 'envio' THEN
      UPDATE movinv_cab_fe
         SET fe_dian_resp_envio = CONCAT(p_texto), fe_dian_resp_consulta = '',
             fe_dian_ok_consulta = 0,
             fe_dian_trackid = IFNULL(p_dato, ''),
             fe_app_response = IF(IFNULL(p_acuse, '') = '' OR v_aceptado, fe_app_response,
                                  p_acuse),
             fe_final = IF(IFNULL(p_acuse, '') = '', fe_final, 'true')
       WHERE id = p_id;
    WHEN 'consulta' THEN
      UPDATE movinv_cab_fe
         SET fe_dian_resp_consulta = CONCAT(p_texto),
             fe_dian_ok_consulta = IF(p_dato = '1' OR IFNULL(p_acuse, '') <> '', 1, 0),
             fe_app_response = IF(IFNULL(p_acuse, '') = '' OR v_aceptado, fe_app_response,
                                  p_acuse),
             fe_final = IF(IFNULL(p_acuse, '') = '', fe_final, 'true')
       WHERE id = p_id;
    WHEN 'aceptado' THEN
      UPDATE movinv_cab_fe SET fe_firma_ok = 1, fe_zip_ok = 1, fe_dian_ok = 1, fe_final = 'true'
       WHERE id = p_id;
    WHEN 'reinicio' THEN
      UPDATE movinv_cab_fe
         SET fe_firma_ok = 0, fe_zip_ok = 0, fe_qr_ok = 0, fe_dian_ok = 0, fe_mail_ok = 0,
             fe_dian_ok_consulta = 0
       WHERE id = p_id;
    ELSE
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Paso desconocido del documento electrónico';
  END CASE;
END;

CREATE OR REPLACE PROCEDURE sp_fe_estado_evento(IN p_recibido INT UNSIGNED, IN p_evento CHAR(3),
                                                IN p_paso VARCHAR(10), IN p_texto MEDIUMTEXT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_empresa INT UNSIGNED
    DEFAULT (SELECT p.empresa FROM movinv_cab_fe_prv p JOIN movinv_cab_fe_prv_eve e
                ON e.prv_id = p.id AND e.evento = p_evento
              WHERE p.id = p_recibido);
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_estado_evento THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_estado_evento;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_estado_evento = FALSE;
    SET @k_fe_estado_evento = TRUE;
    SAVEPOINT k_fe_estado_evento;
  END;
  IF v_empresa IS NULL OR p_evento NOT IN ('030', '031', '032', '033') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el evento del documento recibido';
  END IF;
  IF NOT fn_fe_derecho(v_empresa) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para firmar documentos electrónicos';
  END IF;
  SELECT COUNT(*) INTO @ke_aceptado FROM movinv_cab_fe_prv_eve
   WHERE prv_id = p_recibido AND evento = p_evento AND eve_aceptado = 1;
  IF p_paso = 'firmado' AND @ke_aceptado > 0 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El evento ya fue aceptado por la DIAN: no se firma de nuevo';
  END IF;
  CASE
    WHEN p_paso = 'firmado' THEN
      UPDATE movinv_cab_fe_prv_eve SET eve_xml_firmado = p_texto
       WHERE prv_id = p_recibido AND evento = p_evento;
    WHEN p_paso IN ('respuesta', 'aceptado') THEN
      UPDATE movinv_cab_fe_prv
         SET fep_030_res = IF(p_evento = '030', p_texto, fep_030_res),
             fep_031_res = IF(p_evento = '031', p_texto, fep_031_res),
             fep_032_res = IF(p_evento = '032', p_texto, fep_032_res),
             fep_033_res = IF(p_evento = '033', p_texto, fep_033_res)
       WHERE id = p_recibido;
      IF p_paso = 'aceptado' THEN
        UPDATE movinv_cab_fe_prv_eve SET eve_aceptado = 1
         WHERE prv_id = p_recibido AND evento = p_evento;
      END IF;
    WHEN p_paso = 'banderas' THEN
      UPDATE movinv_cab_fe_prv
         SET fep_030 = IF(ExtractValue(IFNULL(fep_030_res, ''), '//b:StatusCode') = '00', 1, 0),
             fep_031 = IF(ExtractValue(IFNULL(fep_031_res, ''), '//b:StatusCode') = '00', 1, 0),
             fep_032 = IF(ExtractValue(IFNULL(fep_032_res, ''), '//b:StatusCode') = '00', 1, 0),
             fep_033 = IF(ExtractValue(IFNULL(fep_033_res, ''), '//b:StatusCode') = '00', 1, 0),
             fep_034 = IF(ExtractValue(IFNULL(fep_034_res, ''), '//b:StatusCode') = '00', 1, 0)
       WHERE id = p_recibido;
    ELSE
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Paso desconocido del evento';
  END CASE;
END;

-- The event p_evento ("030" to "033", with its reason p_razon) built for the
-- received document p_recibido: its row made or replaced for the signer,
-- under the connected user, and the authority's earlier answer cleared. An
-- event the authority accepted is kept as it is. Runs as its definer, for
-- the same callers as sp_fe_estado_evento.
CREATE OR REPLACE PROCEDURE sp_fe_evento_xml(IN p_recibido INT UNSIGNED, IN p_evento CHAR(3),
                                             IN p_razon CHAR(2), IN p_xml MEDIUMTEXT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_empresa INT UNSIGNED DEFAULT (SELECT empresa FROM movinv_cab_fe_prv WHERE id = p_recibido);
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_evento_xml THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_evento_xml;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_evento_xml = FALSE;
    SET @k_fe_evento_xml = TRUE;
    SAVEPOINT k_fe_evento_xml;
  END;
  IF v_empresa IS NULL OR p_evento NOT IN ('030', '031', '032', '033') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el evento del documento recibido';
  END IF;
  IF NOT fn_fe_derecho(v_empresa) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para firmar documentos electrónicos';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM movinv_cab_fe_prv_eve
                  WHERE prv_id = p_recibido AND evento = p_evento AND eve_aceptado = 1) THEN
    INSERT INTO movinv_cab_fe_prv_eve (prv_id, evento, eve_razon, eve_xml, eve_xml_firmado,
                                       eve_usuario, eve_fecha)
    VALUES (p_recibido, p_evento, p_razon, p_xml, NULL,
            LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', 1), 20), teskalf_hora_legal())
    ON DUPLICATE KEY UPDATE eve_razon = VALUES(eve_razon), eve_xml = VALUES(eve_xml),
                            eve_xml_firmado = NULL, eve_usuario = VALUES(eve_usuario),
                            eve_fecha = VALUES(eve_fecha);
    UPDATE movinv_cab_fe_prv
       SET fep_030_res = IF(p_evento = '030', NULL, fep_030_res),
           fep_031_res = IF(p_evento = '031', NULL, fep_031_res),
           fep_032_res = IF(p_evento = '032', NULL, fep_032_res),
           fep_033_res = IF(p_evento = '033', NULL, fep_033_res)
     WHERE id = p_recibido;
  END IF;
END;

-- A record's code and QR text written again (the desk's "Generar XML" of an
-- invoice or note) and its file names (the save's, once its XML is built):
-- each NULL argument keeps what the record holds; trailing blanks dropped.
-- A record the authority accepted (fn_fe_aceptado) keeps the code and names it was
-- accepted with (refused, as sp_fe_xml refuses). Runs as its definer, for the same
-- callers as sp_fe_estado.
CREATE OR REPLACE PROCEDURE sp_fe_codigo_archivos(IN p_id INT UNSIGNED, IN p_cufe VARCHAR(200),
                                                  IN p_qr VARCHAR(600), IN p_img VARCHAR(50),
                                                  IN p_pdf VARCHAR(50), IN p_xml VARCHAR(100))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_empresa INT UNSIGNED DEFAULT (SELECT empresa FROM movinv_cab_fe WHERE id = p_id);
  DECLARE v_aceptado TINYINT;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_codigo_archivos THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_codigo_archivos;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_codigo_archivos = FALSE;
    SET @k_fe_codigo_archivos = TRUE;
    SAVEPOINT k_fe_codigo_archivos;
  END;
  IF v_empresa IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el documento electrónico';
  END IF;
  IF NOT fn_fe_derecho(v_empresa) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para firmar documentos electrónicos';
  END IF;
  SELECT fn_fe_aceptado(fe_dian_ok, fe_final) INTO v_aceptado FROM movinv_cab_fe WHERE id = p_id;
  IF v_aceptado THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El documento electrónico ya fue aceptado por la DIAN: no se genera de nuevo';
  END IF;
  UPDATE movinv_cab_fe
     SET fe_cufe = IFNULL(RTRIM(p_cufe), fe_cufe), fe_qr_txt = IFNULL(RTRIM(p_qr), fe_qr_txt),
         img_nom = IFNULL(p_img, img_nom), pdf_nom = IFNULL(p_pdf, pdf_nom),
         fe_xml_nom = IFNULL(p_xml, fe_xml_nom)
   WHERE id = p_id;
END;

-- A line of the electronic documents' task log (tmp_fe_log) for the record
-- or event key p_id: what a step did or why it could not.
CREATE OR REPLACE PROCEDURE sp_fe_anotar(IN p_id INT UNSIGNED, IN p_tarea VARCHAR(1024))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  INSERT INTO tmp_fe_log (id_fe, tarea) VALUES (p_id, p_tarea);
END;
