-- The tax authority's latest answer to the event p_evento ("030" to "034";
-- every claim is "031") of the received document p_id: one row, IsValid,
-- StatusCode, StatusDescription, StatusMessage, XmlDocumentKey, XmlRegla
-- (the rules that failed, "|" between them) and fe_app_response (the
-- authority's ApplicationResponse it carries). No row while there is none.
CREATE OR REPLACE PROCEDURE sp_fe_soapresponseprv(IN p_id INT UNSIGNED, IN p_evento VARCHAR(3))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT teskalfxmltexto(ExtractValue(r.respuesta, '//b:IsValid')) AS IsValid,
         teskalfxmltexto(ExtractValue(r.respuesta, '//b:StatusCode')) AS StatusCode,
         teskalfxmltexto(ExtractValue(r.respuesta, '//b:StatusDescription')) AS StatusDescription,
         teskalfxmltexto(ExtractValue(r.respuesta, '//b:StatusMessage')) AS StatusMessage,
         teskalfxmltexto(ExtractValue(r.respuesta, '//b:XmlDocumentKey')) AS XmlDocumentKey,
         teskalfxmltexto(REPLACE(ExtractValue(r.respuesta, '//b:ErrorMessage/c:string'),
                                 ' Regla:', ' | Regla:')) AS XmlRegla,
         IFNULL(CONVERT(FROM_BASE64(ExtractValue(r.respuesta, '//b:XmlBase64Bytes')) USING utf8mb4),
                '') AS fe_app_response
    FROM (SELECT CASE p_evento WHEN '030' THEN fep_030_res WHEN '031' THEN fep_031_res
                               WHEN '032' THEN fep_032_res WHEN '033' THEN fep_033_res
                               WHEN '034' THEN fep_034_res END AS respuesta
            FROM movinv_cab_fe_prv
           WHERE id = p_id) r
   WHERE IFNULL(r.respuesta, '') <> '';
END;
