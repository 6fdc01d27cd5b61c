-- One progress flag of an electronic record (movinv_cab_fe p_id) as a row
-- of one column, wok_campo: 1 when the run it stands for has finished on
-- the record, 0 not yet, NULL for a record that is not there or a column
-- that is no progress flag. The authority's two runs are done when they
-- stored their answer (fe_dian_ok itself marks the acceptance), or the
-- document is accepted. The flag is read at once, never waited for:
-- p_espera (the caller's "00000100000", or the wait of its step) is the
-- wait the caller allows; the travel invoice asks again until the flag is
-- set or its wait has passed, a return's save asks "fe_qr_ok" once after
-- its signer has ended and takes no decision from it. Reads only.
CREATE OR REPLACE PROCEDURE sp_fe_verifica(IN p_id INT UNSIGNED, IN p_campo VARCHAR(25),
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
           WHEN 'fe_dian_ok' THEN
             IF(fe_dian_ok = 1 OR IFNULL(fe_dian_resp_envio, '') <> '', 1, 0)
           WHEN 'fe_dian_ok_consulta' THEN
             IF(fe_dian_ok_consulta = 1 OR fe_dian_ok = 1
                  OR IFNULL(fe_dian_resp_consulta, '') <> '', 1, 0)
         END AS wok_campo
    FROM (SELECT p_id AS id) k LEFT JOIN movinv_cab_fe f ON f.id = k.id;
END;
