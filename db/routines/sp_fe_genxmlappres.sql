-- The event p_codigo ("030", "032" or "033" and two blanks, "03101" to
-- "03104" a claim with its reason) of the company p_empresa on its received
-- document p_id, built as the authority's UBL 2.1 ApplicationResponse: the
-- company the sender, the supplier the receiver, the document referred to by
-- its number and CUFE, dated in Colombian legal time; the signer adds the
-- extension its signature goes in. It goes into the
-- event's row for the signer, under the connected user; a new attempt replaces
-- the row and clears the answer of an event the authority has not accepted,
-- an accepted one is kept as it is.
CREATE OR REPLACE PROCEDURE sp_fe_genxmlappres(IN p_empresa INT UNSIGNED, IN p_id INT UNSIGNED,
                                               IN p_codigo VARCHAR(5))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_evento CHAR(3) DEFAULT LEFT(p_codigo, 3);
  DECLARE v_razon CHAR(2) DEFAULT TRIM(SUBSTRING(RPAD(p_codigo, 5, ' '), 4, 2));
  DECLARE v_ahora DATETIME DEFAULT CONVERT_TZ(UTC_TIMESTAMP(), '+00:00', '-05:00');
  DECLARE v_fecha CHAR(10) DEFAULT DATE_FORMAT(v_ahora, '%Y-%m-%d');
  DECLARE v_hora CHAR(14) DEFAULT CONCAT(DATE_FORMAT(v_ahora, '%H:%i:%s'), '-05:00');
  DECLARE v_cufe, v_num, v_prv, v_nombre, v_descripcion, v_id_evento, v_cude, v_xml TEXT;
  DECLARE v_nit_prv, v_nit BIGINT UNSIGNED;
  DECLARE v_ambiente CHAR(1);
  DECLARE v_aceptado TINYINT DEFAULT 0;
  IF NOT (RPAD(p_codigo, 5, ' ') IN ('030  ', '032  ', '033  ', '03101', '03102', '03103',
                                      '03104')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Código de evento inválido';
  END IF;
  SELECT fep_cufe, doc_num, doc_nit, doc_prv INTO v_cufe, v_num, v_nit_prv, v_prv
    FROM movinv_cab_fe_prv
   WHERE id = p_id AND empresa = p_empresa AND IFNULL(fep_xml, '') <> '';
  IF v_cufe IS NULL THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El documento recibido no existe en la empresa o no tiene su XML cargado';
  END IF;
  SELECT nit, nombre INTO v_nit, v_nombre FROM vempresas WHERE cod = p_empresa;
  SELECT IFNULL(MAX(fe_sw_amb), '2') INTO v_ambiente FROM fe_config WHERE empresa = p_empresa;
  SELECT IFNULL(MAX(eve_aceptado), 0) INTO v_aceptado
    FROM movinv_cab_fe_prv_eve WHERE prv_id = p_id AND evento = v_evento;
  IF v_aceptado = 0 THEN
    SET v_descripcion = CASE RPAD(p_codigo, 5, ' ')
      WHEN '030  ' THEN 'Acuse de recibo de Factura Electrónica de Venta'
      WHEN '032  ' THEN 'Recibo del bien y/o prestación del servicio'
      WHEN '033  ' THEN 'Aceptación expresa'
      WHEN '03101' THEN 'Documento con inconsistencias'
      WHEN '03102' THEN 'Mercancía no entregada totalmente'
      WHEN '03103' THEN 'Mercancía no entregada parcialmente'
      ELSE 'Servicio no prestado' END;
    SET v_id_evento = CONCAT('EV', v_evento, '-', p_id);
    SET v_cude = SHA2(CONCAT(v_id_evento, v_fecha, v_hora, v_nit, v_nit_prv, v_evento, v_cufe),
                      384);
    SET v_xml = CONCAT(
      '<?xml version="1.0" encoding="UTF-8"?>',
      '<ApplicationResponse xmlns="urn:oasis:names:specification:ubl:schema:xsd:ApplicationResponse-2"',
      ' xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"',
      ' xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"',
      ' xmlns:ext="urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2">',
      '<cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID><cbc:CustomizationID>1</cbc:CustomizationID>',
      '<cbc:ProfileID>DIAN 2.1: ApplicationResponse de la Factura Electrónica de Venta</cbc:ProfileID>',
      '<cbc:ProfileExecutionID>', v_ambiente, '</cbc:ProfileExecutionID>',
      '<cbc:ID>', v_id_evento, '</cbc:ID>',
      '<cbc:UUID schemeID="', v_ambiente, '" schemeName="CUDE-SHA384">', v_cude, '</cbc:UUID>',
      '<cbc:IssueDate>', v_fecha, '</cbc:IssueDate><cbc:IssueTime>', v_hora, '</cbc:IssueTime>',
      IF(v_razon = '', '', CONCAT('<cbc:Note>', teskalfxml(v_descripcion), '</cbc:Note>')),
      '<cac:SenderParty><cac:PartyTaxScheme><cbc:RegistrationName>', teskalfxml(v_nombre),
      '</cbc:RegistrationName><cbc:CompanyID schemeAgencyID="195" schemeName="31">', v_nit,
      '</cbc:CompanyID><cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name></cac:TaxScheme>',
      '</cac:PartyTaxScheme></cac:SenderParty>',
      '<cac:ReceiverParty><cac:PartyTaxScheme><cbc:RegistrationName>', teskalfxml(v_prv),
      '</cbc:RegistrationName><cbc:CompanyID schemeAgencyID="195" schemeName="31">', v_nit_prv,
      '</cbc:CompanyID><cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name></cac:TaxScheme>',
      '</cac:PartyTaxScheme></cac:ReceiverParty>',
      '<cac:DocumentResponse><cac:Response><cbc:ResponseCode',
      IF(v_razon = '', '', CONCAT(' listID="', v_razon, '"')), '>', v_evento,
      '</cbc:ResponseCode><cbc:Description>', teskalfxml(v_descripcion),
      '</cbc:Description></cac:Response>',
      '<cac:DocumentReference><cbc:ID>', teskalfxml(v_num), '</cbc:ID>',
      '<cbc:UUID schemeName="CUFE-SHA384">', teskalfxml(v_cufe), '</cbc:UUID>',
      '<cbc:DocumentTypeCode>01</cbc:DocumentTypeCode></cac:DocumentReference>',
      '</cac:DocumentResponse></ApplicationResponse>');
    CALL sp_fe_evento_xml(p_id, v_evento, v_razon, v_xml);
  END IF;
END;
