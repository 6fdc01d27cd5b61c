-- Whether the caller is a user of this database (usuarios, which no session
-- can write or hide behind a temporary table of its own) or an account with
-- global privileges (the installation): who may write electronic records.
CREATE OR REPLACE FUNCTION fn_fe_usuario()
  RETURNS BOOLEAN
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  RETURN EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador)
      OR fn_cuenta_global(v_invocador);
END;

-- The one writer of an electronic document's record (movinv_cab_fe): every
-- kind creates its record here, inside its caller's transaction, which it
-- never commits. A sales document (an invoice, a note, an imported invoice)
-- gives its code, QR text and the base of its file names (p_base: ".gif",
-- ".pdf", ".xml" added; its answer columns start blank; a blank p_base
-- writes the code and QR text alone, the rest as the table makes a row, its
-- names stored later by sp_fe_codigo_archivos: a note); a payroll document
-- gives its origin, type, number and third party, its builder writing the
-- rest (p_base NULL); a support document's record is sp_fe_registro_ds's.
-- p_id answers the record's id. The record is dated by the
-- server's clock in Colombian legal time (p_fecha, the caller's, is not
-- taken).
--
-- It runs as its definer, so that sessions need not write the table. A
-- sales document's record is written for one who signs the company's
-- electronic documents (fn_fe_derecho: the sales, the e-invoice desk), for a
-- header of the company in the year's table, of a type that invoices or
-- makes notes (the classes the authority receives: a stock document has no
-- electronic document), not voided (a voided document is sent to nobody),
-- and once: a document has one record. A payroll record (origin 'nom') is written
-- for one holding the payroll right in the company (fn_fe_derecho_nomina),
-- for a settlement of the company and of the year p_ano (nom_liqempl_cab)
-- with lines of the worker p_nit (an adjustment, which may take them all
-- away, with a record of the worker), of a payroll type of the company (its
-- settlements', com_nom_liq, or adjustments', com_nom_aj), as a settlement's
-- document ('102') or an adjustment ('103') of a record of the same
-- settlement and worker, and with a number no other record of its type
-- carries: the payroll builder writes its adjustments here, and a record
-- naming anything else is one the authority would be sent for nothing.
CREATE OR REPLACE PROCEDURE sp_fe_registro(IN p_empresa INT UNSIGNED, IN p_ano SMALLINT UNSIGNED,
                                           IN p_cab INT UNSIGNED, IN p_origen VARCHAR(3),
                                           IN p_tip VARCHAR(5), IN p_num VARCHAR(18),
                                           IN p_nit BIGINT UNSIGNED, IN p_nom_tipo CHAR(3),
                                           IN p_nom_pred INT UNSIGNED, IN p_cufe VARCHAR(200),
                                           IN p_qr VARCHAR(600), IN p_base VARCHAR(46),
                                           IN p_fecha DATETIME, OUT p_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_hay INT DEFAULT 0;
  DECLARE v_clase INT DEFAULT 0;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_registro THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_registro;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_registro = FALSE;
    SET @k_fe_registro = TRUE;
    SAVEPOINT k_fe_registro;
  END;
  -- A payroll record is the payroll right's; a sales document's is the
  -- signing right's in its company (the sales, the e-invoice desk).
  IF NOT IF(p_base IS NULL, p_origen <=> 'nom' AND fn_fe_derecho_nomina(p_empresa),
            fn_fe_derecho(p_empresa)) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para crear documentos electrónicos';
  END IF;
  IF p_base IS NULL THEN
    SELECT COUNT(*) INTO v_hay FROM nom_liqempl_cab
     WHERE cab_id = p_cab AND empresa = p_empresa AND cab_ano = p_ano;
    IF v_hay = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La liquidación de nómina no existe en la empresa';
    END IF;
    -- An adjustment may leave the worker no lines (its document of no
    -- earnings): it names its settlement's record of the worker instead.
    SELECT COUNT(*) INTO v_hay FROM nom_liqempl_det WHERE cab_id = p_cab AND det_nitempl = p_nit;
    IF v_hay = 0 AND NOT p_nom_tipo <=> '103' THEN
      SET @fe_registro_texto = CONCAT('El empleado ', IFNULL(p_nit, ''),
                                      ' no tiene líneas en la liquidación');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @fe_registro_texto;
    END IF;
    SELECT COUNT(*) INTO v_clase FROM mae_comprobantes
     WHERE empresa = p_empresa AND com_cod = p_tip
       AND IF(p_nom_tipo <=> '103', com_nom_aj, com_nom_liq) = 1;
    SELECT COUNT(*) INTO v_hay FROM movinv_cab_fe
     WHERE id = p_nom_pred AND empresa = p_empresa AND cab_id = p_cab AND fe_origen = 'nom'
       AND fe_nit = p_nit AND fe_nom_tipo IN ('102', '103');
    IF v_clase = 0 OR NOT (p_nom_tipo <=> '102' AND p_nom_pred IS NULL
                           OR p_nom_tipo <=> '103' AND v_hay = 1) THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'El documento no es una nómina electrónica de la liquidación';
    END IF;
    SELECT COUNT(*) INTO v_hay FROM movinv_cab_fe
     WHERE empresa = p_empresa AND fe_origen = 'nom' AND fe_tip = p_tip AND fe_num = p_num;
    IF v_hay > 0 OR IFNULL(p_num, '') = '' THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'El número de la nómina electrónica ya está usado o no es válido';
    END IF;
  ELSE
    -- The record of a document of the company, and its only one.
    IF p_ano IS NULL OR p_ano NOT BETWEEN 1900 AND 9999 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
    END IF;
    CALL sp_kernel_exigir_tabla(CONCAT('movinv_cab_', p_ano));
    SET @fe_registro_tipo = NULL, @fe_registro_anulado = 0;
    EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*), MAX(cab_tip), IFNULL(MAX(cab_estado = ''Anulado''), 0)',
                             ' INTO @fe_registro_doc, @fe_registro_tipo, @fe_registro_anulado',
                             ' FROM movinv_cab_', p_ano, ' WHERE empresa = ? AND cab_id = ?')
      USING p_empresa, p_cab;
    IF @fe_registro_doc <> 1 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no existe en la empresa';
    END IF;
    -- A plain read (SELECT ... INTO): a locking one would let a session
    -- holding the type's row hold every electronic save.
    SELECT COUNT(*) INTO v_clase FROM mae_comprobantes
     WHERE empresa = p_empresa AND com_cod = @fe_registro_tipo AND (com_fac <> 0 OR com_not <> 0);
    IF v_clase = 0 THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'El documento no es una factura ni una nota: no tiene registro electrónico';
    END IF;
    IF @fe_registro_anulado THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'El documento está anulado: no se le crea registro electrónico';
    END IF;
    SELECT COUNT(*) INTO v_hay FROM movinv_cab_fe
     WHERE cab_ano = p_ano AND cab_id = p_cab AND fe_origen = 'inv';
    IF v_hay > 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento ya tiene registro electrónico';
    END IF;
  END IF;
  IF p_base IS NULL THEN
    INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_tip, fe_num, fe_nit,
                               fe_nom_tipo, fe_nom_pred, crea_fecha)
    VALUES (p_empresa, p_ano, p_cab, p_origen, p_tip, p_num, p_nit, IFNULL(p_nom_tipo, ''),
            p_nom_pred, teskalf_hora_legal());
  ELSEIF p_base = '' THEN
    INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_cufe, fe_qr_txt, crea_fecha)
    VALUES (p_empresa, p_ano, p_cab, RTRIM(IFNULL(p_cufe, '')), RTRIM(IFNULL(p_qr, '')),
            teskalf_hora_legal());
  ELSE
    INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_cufe, fe_qr_txt, fe_xml_firmado,
                               fe_dian_resp_envio, fe_dian_resp_consulta, fe_app_response,
                               fe_contenedor, img_nom, pdf_nom, fe_xml_nom, crea_fecha)
    VALUES (p_empresa, p_ano, p_cab, RTRIM(IFNULL(p_cufe, '')), RTRIM(IFNULL(p_qr, '')), '', '',
            '', '', '', CONCAT(p_base, '.gif'), CONCAT(p_base, '.pdf'), CONCAT(p_base, '.xml'),
            teskalf_hora_legal());
  END IF;
  SET p_id = LAST_INSERT_ID();
END;

-- The XML its builder made for the record p_id, with the code (CUFE, CUDS,
-- CUNE), QR text, file names (p_archivo with p_imagen's extension, ".pdf"
-- and ".xml"), generation time and type, number and third party it was
-- built with: the record then starts again from the signature (its PDF's
-- flag kept: the later steps' flags alone are cleared). A sales
-- document gives only its XML (p_codigo NULL: its record was made with its
-- code and files, and keeps its progress). A record the authority accepted
-- is never built again. Runs as its definer, for the same callers as
-- sp_fe_registro; it never commits.
CREATE OR REPLACE PROCEDURE sp_fe_xml(IN p_id INT UNSIGNED, IN p_xml MEDIUMTEXT,
                                      IN p_codigo VARCHAR(200), IN p_qr VARCHAR(600),
                                      IN p_archivo VARCHAR(40), IN p_imagen VARCHAR(5),
                                      IN p_fecha DATETIME, IN p_tip VARCHAR(5),
                                      IN p_num VARCHAR(18), IN p_nit BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_aceptado TINYINT;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_xml THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_xml;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_xml = FALSE;
    SET @k_fe_xml = TRUE;
    SAVEPOINT k_fe_xml;
  END;
  IF NOT fn_fe_usuario() THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para crear documentos electrónicos';
  END IF;
  SELECT fn_fe_aceptado(fe_dian_ok, fe_final) INTO v_aceptado FROM movinv_cab_fe WHERE id = p_id;
  IF v_aceptado IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el documento electrónico';
  END IF;
  IF v_aceptado THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El documento electrónico ya fue aceptado por la DIAN: no se genera de nuevo';
  END IF;
  IF p_codigo IS NULL THEN
    UPDATE movinv_cab_fe SET fe_xml = p_xml, fe_xml_ok = 1 WHERE id = p_id;
  ELSE
    UPDATE movinv_cab_fe
       SET fe_tip = IFNULL(p_tip, fe_tip), fe_num = IFNULL(p_num, fe_num),
           fe_nit = IFNULL(p_nit, fe_nit), fe_xml = p_xml, fe_xml_ok = 1, fe_cufe = p_codigo,
           fe_qr_txt = LEFT(p_qr, 600), img_nom = CONCAT(p_archivo, p_imagen),
           pdf_nom = CONCAT(p_archivo, '.pdf'), fe_xml_nom = CONCAT(p_archivo, '.xml'),
           fe_nom_fecgen = IFNULL(p_fecha, fe_nom_fecgen),
           fe_xml_firmado = NULL, fe_contenedor = NULL, fe_firma_ok = 0, fe_zip_ok = 0,
           fe_dian_ok = 0, fe_qr_ok = 0, fe_mail_ok = 0, fe_dian_ok_consulta = 0,
           fe_dian_resp_envio = NULL, fe_dian_resp_consulta = NULL, fe_dian_trackid = '',
           fe_app_response = NULL, fe_final = ''
     WHERE id = p_id;
  END IF;
END;

-- A support document's new record written whole, its XML built
-- (sp_fe_genxmlds, mode 'N'): the accounts-payable voucher p_cab of year
-- p_ano of company p_empresa with its type p_tip, number p_num and seller
-- p_nit (origin 'tes'), its XML, CUDS and QR text, its files named p_archivo
-- and the record's id in eight hex digits (".gif", ".pdf", ".xml"); dated as
-- sp_fe_registro dates its records and left as sp_fe_xml leaves one it
-- built. The voucher's mov_fe_id names it, the one change of the books the
-- pipeline makes. Refused, leaving nothing, unless the voucher is an active
-- one of the company with that type, number and seller, of a type that
-- issues support documents, and has no record yet. p_id answers the
-- record's id. Runs as its definer, for the same callers as sp_fe_registro;
-- it never commits.
CREATE OR REPLACE PROCEDURE sp_fe_registro_ds(IN p_empresa INT UNSIGNED,
                                              IN p_ano SMALLINT UNSIGNED, IN p_cab INT UNSIGNED,
                                              IN p_tip VARCHAR(5), IN p_num VARCHAR(18),
                                              IN p_nit BIGINT UNSIGNED, IN p_xml MEDIUMTEXT,
                                              IN p_cuds VARCHAR(200), IN p_qr TEXT,
                                              IN p_archivo VARCHAR(32), OUT p_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_registro_ds THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_registro_ds;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_registro_ds = FALSE;
    SET @k_fe_registro_ds = TRUE;
    SAVEPOINT k_fe_registro_ds;
  END;
  IF NOT fn_fe_usuario() THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para crear documentos electrónicos';
  END IF;
  IF p_ano IS NULL OR p_ano NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  -- Checked before anything is written: called outside a transaction, a
  -- refusal leaves nothing either.
  SET @fe_ds_libre = 0;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT COUNT(*) INTO @fe_ds_libre FROM movctb_cab_', p_ano, ' c
      WHERE c.empresa = ? AND c.id = ? AND c.mov_tipo = ? AND c.mov_num = ?
        AND c.mov_ter_id = ? AND c.mov_estado = ''Activo'' AND c.mov_fe_id = 0
        AND EXISTS (SELECT 1 FROM mae_comprobantes t
                     WHERE t.empresa = c.empresa AND t.com_cod = c.mov_tipo AND t.com_fe_dsop = 1)')
    USING p_empresa, p_cab, p_tip, p_num, p_nit;
  IF @fe_ds_libre <> 1 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El comprobante no admite un documento soporte electrónico nuevo: no es un comprobante activo de la empresa de un tipo que lo genere, o ya tiene uno';
  END IF;
  INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_tip, fe_num, fe_nit,
                             fe_nom_tipo, crea_fecha, fe_xml, fe_xml_ok, fe_cufe, fe_qr_txt,
                             fe_xml_firmado, fe_contenedor, fe_firma_ok, fe_zip_ok, fe_dian_ok,
                             fe_qr_ok, fe_pdf_ok, fe_mail_ok, fe_dian_ok_consulta,
                             fe_dian_resp_envio, fe_dian_resp_consulta, fe_dian_trackid,
                             fe_app_response, fe_final)
  VALUES (p_empresa, p_ano, p_cab, 'tes', p_tip, p_num, p_nit, '', teskalf_hora_legal(), p_xml, 1,
          p_cuds, LEFT(p_qr, 600), NULL, NULL, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, '', NULL, '');
  SET p_id = LAST_INSERT_ID();
  UPDATE movinv_cab_fe
     SET img_nom = CONCAT(p_archivo, LPAD(HEX(p_id), 8, '0'), '.gif'),
         pdf_nom = CONCAT(p_archivo, LPAD(HEX(p_id), 8, '0'), '.pdf'),
         fe_xml_nom = CONCAT(p_archivo, LPAD(HEX(p_id), 8, '0'), '.xml')
   WHERE id = p_id;
  -- Another session's record may have come meanwhile (the read above saw
  -- the transaction's snapshot): the voucher keeps its first.
  EXECUTE IMMEDIATE CONCAT('UPDATE movctb_cab_', p_ano, ' SET mov_fe_id = ?',
                           ' WHERE empresa = ? AND id = ? AND mov_fe_id = 0')
    USING p_id, p_empresa, p_cab;
  IF ROW_COUNT() <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El comprobante ya tiene documento soporte electrónico';
  END IF;
END;

-- The records of the inventory document p_cab of year p_ano, deleted with
-- it by the document kernel (sp_kernel_eliminar_documento, which checked
-- its caller's right on the document): sessions may not call it. A record
-- the authority accepted is never deleted. Runs as its definer; it never
-- commits.
CREATE OR REPLACE PROCEDURE sp_fe_borrar_documento(IN p_ano SMALLINT UNSIGNED, IN p_cab INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_borrar_documento THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_borrar_documento;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_borrar_documento = FALSE;
    SET @k_fe_borrar_documento = TRUE;
    SAVEPOINT k_fe_borrar_documento;
  END;
  IF NOT fn_fe_usuario() THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para eliminar documentos electrónicos';
  END IF;
  IF EXISTS (SELECT 1 FROM movinv_cab_fe WHERE cab_ano = p_ano AND cab_id = p_cab
                AND fn_fe_aceptado(fe_dian_ok, fe_final)) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT =
      'El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede eliminar.';
  END IF;
  DELETE FROM movinv_cab_fe WHERE cab_ano = p_ano AND cab_id = p_cab;
END;

-- A record taken away from the desk while the authority has not accepted it
-- (another session may have sent it meanwhile): p_borrados 1 when it was, 0
-- when there is no such record or it is accepted. Runs as its definer, for
-- one who signs the record's company's documents (fn_fe_derecho); it never
-- commits.
CREATE OR REPLACE PROCEDURE sp_fe_borrar(IN p_id INT UNSIGNED, OUT p_borrados INT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_empresa INT UNSIGNED DEFAULT (SELECT empresa FROM movinv_cab_fe WHERE id = p_id);
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_borrar THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_borrar;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_borrar = FALSE;
    SET @k_fe_borrar = TRUE;
    SAVEPOINT k_fe_borrar;
  END;
  SET p_borrados = 0;
  IF v_empresa IS NOT NULL THEN
    IF NOT fn_fe_derecho(v_empresa) THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Su usuario no tiene permiso para eliminar documentos electrónicos';
    END IF;
    DELETE FROM movinv_cab_fe WHERE id = p_id AND NOT fn_fe_aceptado(fe_dian_ok, fe_final);
    SET p_borrados = ROW_COUNT();
  END IF;
END;

-- A document a supplier sent the company p_empresa taken away with its
-- events, while it has no event the authority accepted: p_borrados 1 when
-- it was, else 0. Runs as its definer, for one who holds the company's
-- electronic documents; it never commits.
CREATE OR REPLACE PROCEDURE sp_fe_borrar_recibido(IN p_id INT UNSIGNED, IN p_empresa INT UNSIGNED,
                                                  OUT p_borrados INT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_borrar_recibido THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_borrar_recibido;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_borrar_recibido = FALSE;
    SET @k_fe_borrar_recibido = TRUE;
    SAVEPOINT k_fe_borrar_recibido;
  END;
  IF NOT fn_fe_derecho(p_empresa) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para eliminar documentos electrónicos';
  END IF;
  DELETE FROM movinv_cab_fe_prv
   WHERE id = p_id AND empresa = p_empresa AND fep_030 = 0 AND fep_031 = 0 AND fep_032 = 0
     AND fep_033 = 0 AND fep_034 = 0
     AND NOT EXISTS (SELECT 1 FROM movinv_cab_fe_prv_eve e
                      WHERE e.prv_id = movinv_cab_fe_prv.id AND e.eve_aceptado = 1);
  SET p_borrados = ROW_COUNT();
  IF p_borrados > 0 THEN
    DELETE FROM movinv_cab_fe_prv_eve WHERE prv_id = p_id;
  END IF;
END;
