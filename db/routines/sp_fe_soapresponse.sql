-- The tax authority's latest answer about the electronic record p_id: the
-- state query's when there is one (a new sending clears it), else the
-- sending's. One row: IsValid, StatusCode, StatusDescription, StatusMessage,
-- XmlDocumentKey (the CUFE), XmlRegla (the rules that failed, "|" between
-- them), the application response and the state query's text. No row while
-- the document has not been sent.
CREATE OR REPLACE PROCEDURE sp_fe_soapresponse(IN p_id INT UNSIGNED)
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
         r.fe_app_response, r.fe_dian_resp_consulta
    FROM (SELECT IF(IFNULL(fe_dian_resp_consulta, '') <> '', fe_dian_resp_consulta,
                    fe_dian_resp_envio) AS respuesta,
                 IFNULL(fe_app_response, '') AS fe_app_response,
                 IFNULL(fe_dian_resp_consulta, '') AS fe_dian_resp_consulta
            FROM movinv_cab_fe
           WHERE id = p_id) r
   WHERE IFNULL(r.respuesta, '') <> '';
END;
