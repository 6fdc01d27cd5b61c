-- The one writer of an electronic document's record (movinv_cab_fe): every
-- kind creates its record here, inside its caller's transaction, which it
-- never commits. A sales document (an invoice, a note, an imported invoice)
-- gives its code, QR text and the base of its file names (p_base: ".gif",
-- ".pdf", ".xml" added; its answer columns start blank); a support or payroll
-- document gives its origin, type, number and third party, its builder
-- writing the rest (p_base NULL). p_id answers the record's id.
--
-- It runs as its definer, so that sessions need not write the table; the
-- caller must be a user of this database (usuarios, which no session can
-- write or hide behind a temporary table of its own) or an account with
-- global privileges. What each user may save is its document's own check.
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
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  IF NOT (EXISTS (SELECT 1 FROM usuarios WHERE id = v_invocador)
          OR EXISTS (SELECT 1 FROM mysql.global_priv
                      WHERE User = v_invocador AND JSON_VALUE(Priv, '$.access') <> '0')) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para crear documentos electrónicos';
  END IF;
  IF p_base IS NULL THEN
    INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_tip, fe_num, fe_nit,
                               fe_nom_tipo, fe_nom_pred, crea_fecha)
    VALUES (p_empresa, p_ano, p_cab, p_origen, p_tip, p_num, p_nit, IFNULL(p_nom_tipo, ''),
            p_nom_pred, p_fecha);
  ELSE
    INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_cufe, fe_qr_txt, fe_xml_firmado,
                               fe_dian_resp_envio, fe_dian_resp_consulta, fe_app_response,
                               fe_contenedor, img_nom, pdf_nom, fe_xml_nom, crea_fecha)
    VALUES (p_empresa, p_ano, p_cab, RTRIM(IFNULL(p_cufe, '')), RTRIM(IFNULL(p_qr, '')), '', '',
            '', '', '', CONCAT(p_base, '.gif'), CONCAT(p_base, '.pdf'), CONCAT(p_base, '.xml'),
            p_fecha);
  END IF;
  SET p_id = LAST_INSERT_ID();
END;
