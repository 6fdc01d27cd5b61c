-- The unsigned attached-document container (UBL AttachedDocument) of the
-- electronic record p_id into its fe_contenedor: the signed document and the
-- authority's ApplicationResponse, each whole in a CDATA description ("]]>"
-- split across sections), the issuer's and the customer's tax schemes copied
-- from the signed document, the answer's date and time (the document's when
-- the answer has none). XSIGNER "FirmarAd" signs what it leaves. It never
-- commits.
CREATE OR REPLACE PROCEDURE sp_fe_genxml_contenedor(IN p_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_doc, v_resp MEDIUMTEXT;
  DECLARE v_cufe VARCHAR(200);
  DECLARE v_numero, v_ambiente, v_fecha, v_hora VARCHAR(100);
  DECLARE v_emisor, v_receptor MEDIUMTEXT;
  DECLARE v_partes INT;
  SELECT IFNULL(fe_xml_firmado, ''), IFNULL(fe_app_response, ''), fe_cufe
    INTO v_doc, v_resp, v_cufe
    FROM movinv_cab_fe WHERE id = p_id;
  IF v_doc IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el documento electrónico';
  END IF;
  IF TRIM(v_doc) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no está firmado';
  END IF;
  IF TRIM(v_resp) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no tiene respuesta de la DIAN';
  END IF;
  SET v_numero = ExtractValue(v_doc, '/*/cbc:ID'),
      v_ambiente = NULLIF(ExtractValue(v_doc, '/*/cbc:ProfileExecutionID'), ''),
      v_fecha = IFNULL(NULLIF(ExtractValue(v_resp, '/*/cbc:IssueDate'), ''),
                       ExtractValue(v_doc, '/*/cbc:IssueDate')),
      v_hora = IFNULL(NULLIF(ExtractValue(v_resp, '/*/cbc:IssueTime'), ''),
                      ExtractValue(v_doc, '/*/cbc:IssueTime'));
  -- The supplier's party comes before the customer's in every UBL sales
  -- document: the first and second tax schemes, when there are.
  SET v_partes = (LENGTH(v_doc) - LENGTH(REPLACE(v_doc, '<cac:PartyTaxScheme>', ''))) /
                 LENGTH('<cac:PartyTaxScheme>');
  SET v_emisor = IF(v_partes < 1, '', CONCAT('<cac:PartyTaxScheme>', SUBSTRING_INDEX(
        SUBSTRING_INDEX(SUBSTRING_INDEX(v_doc, '<cac:PartyTaxScheme>', 2),
                        '<cac:PartyTaxScheme>', -1),
        '</cac:PartyTaxScheme>', 1), '</cac:PartyTaxScheme>')),
      v_receptor = IF(v_partes < 2, '', CONCAT('<cac:PartyTaxScheme>', SUBSTRING_INDEX(
        SUBSTRING_INDEX(SUBSTRING_INDEX(v_doc, '<cac:PartyTaxScheme>', 3),
                        '<cac:PartyTaxScheme>', -1),
        '</cac:PartyTaxScheme>', 1), '</cac:PartyTaxScheme>'));
  CALL sp_fe_estado(p_id, 'contenedor', CONCAT(
       '<?xml version="1.0" encoding="UTF-8"?>\n',
       '<AttachedDocument xmlns="urn:oasis:names:specification:ubl:schema:xsd:AttachedDocument-2"',
       ' xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"',
       ' xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"',
       ' xmlns:ext="urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2"',
       ' xmlns:ds="http://www.w3.org/2000/09/xmldsig#">',
       '<ext:UBLExtensions><ext:UBLExtension><ext:ExtensionContent/></ext:UBLExtension>',
       '</ext:UBLExtensions>',
       '<cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID>',
       '<cbc:CustomizationID>Documentos adjuntos</cbc:CustomizationID>',
       '<cbc:ProfileID>Factura Electrónica de Venta</cbc:ProfileID>',
       '<cbc:ProfileExecutionID>', teskalfxml(IFNULL(v_ambiente, '2')), '</cbc:ProfileExecutionID>',
       '<cbc:ID>', teskalfxml(v_numero), '</cbc:ID>',
       '<cbc:IssueDate>', teskalfxml(v_fecha), '</cbc:IssueDate>',
       '<cbc:IssueTime>', teskalfxml(v_hora), '</cbc:IssueTime>',
       '<cbc:DocumentType>Contenedor de Factura Electrónica</cbc:DocumentType>',
       '<cbc:ParentDocumentID>', teskalfxml(v_numero), '</cbc:ParentDocumentID>',
       '<cac:SenderParty>', v_emisor, '</cac:SenderParty>',
       '<cac:ReceiverParty>', v_receptor, '</cac:ReceiverParty>',
       '<cac:Attachment><cac:ExternalReference><cbc:MimeCode>text/xml</cbc:MimeCode>',
       '<cbc:EncodingCode>UTF-8</cbc:EncodingCode><cbc:Description><![CDATA[',
       REPLACE(v_doc, ']]>', ']]]]><![CDATA[>'),
       ']]></cbc:Description></cac:ExternalReference></cac:Attachment>',
       '<cac:ParentDocumentLineReference><cbc:LineID>1</cbc:LineID><cac:DocumentReference>',
       '<cbc:ID>', teskalfxml(v_numero), '</cbc:ID>',
       '<cbc:UUID schemeName="CUFE-SHA384">', teskalfxml(v_cufe), '</cbc:UUID>',
       '<cbc:IssueDate>', teskalfxml(v_fecha), '</cbc:IssueDate>',
       '<cbc:DocumentType>ApplicationResponse</cbc:DocumentType>',
       '<cac:Attachment><cac:ExternalReference><cbc:MimeCode>text/xml</cbc:MimeCode>',
       '<cbc:EncodingCode>UTF-8</cbc:EncodingCode><cbc:Description><![CDATA[',
       REPLACE(v_resp, ']]>', ']]]]><![CDATA[>'),
       ']]></cbc:Description></cac:ExternalReference></cac:Attachment>',
       '<cac:ResultOfVerification><cbc:ValidatorID>Unidad Especial Dirección de Impuestos y',
       ' Aduanas Nacionales</cbc:ValidatorID><cbc:ValidationResultCode>02',
       '</cbc:ValidationResultCode><cbc:ValidationDate>', teskalfxml(v_fecha),
       '</cbc:ValidationDate><cbc:ValidationTime>', teskalfxml(v_hora),
       '</cbc:ValidationTime></cac:ResultOfVerification>',
       '</cac:DocumentReference></cac:ParentDocumentLineReference></AttachedDocument>'),
    NULL, NULL);
END;
