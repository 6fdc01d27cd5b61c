-- One progress flag of an electronic record (movinv_cab_fe p_id) as a row
-- of one column, wok_campo: the flag's value (1 done, 0 not yet), NULL for a
-- record that is not there or a column that is no progress flag. A return's
-- save asks it for "fe_qr_ok" once the signer has started and takes no
-- decision from it; p_espera (the caller's "00000100000") is the wait the
-- caller allows: the flag is read at once, never waited for. Reads only.
CREATE OR REPLACE PROCEDURE sp_fe_verifica(IN p_id INT UNSIGNED, IN p_campo VARCHAR(15),
                                           IN p_espera BIGINT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT CASE RTRIM(p_campo)
           WHEN 'fe_xml_ok' THEN fe_xml_ok
           WHEN 'fe_firma_ok' THEN fe_firma_ok
           WHEN 'fe_zip_ok' THEN fe_zip_ok
           WHEN 'fe_qr_ok' THEN fe_qr_ok
           WHEN 'fe_pdf_ok' THEN fe_pdf_ok
           WHEN 'fe_mail_ok' THEN fe_mail_ok
           WHEN 'fe_dian_ok' THEN fe_dian_ok
         END AS wok_campo
    FROM (SELECT p_id AS id) k LEFT JOIN movinv_cab_fe f ON f.id = k.id;
END;
