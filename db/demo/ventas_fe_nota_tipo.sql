-- The demo's credit and debit notes are electronic like its invoices: the note
-- types 'NC' and 'ND' get an electronic class (a technical key), so a note
-- saved from "Devoluciones de Clientes" is built, signed with the demo's certificate and
-- sent to the authority's stand-in as the invoice is; its CUDE takes the
-- software PIN of the settings, which the stand-in holds. The stand-in accepts
-- a note only on an invoice it accepted before: the demo's accepted invoice
-- FV 990000000 keeps the application response the authority gave it, with
-- its number, its CUFE and the company it was addressed to.
UPDATE mae_comprobantes SET com_fe_cltec = 'fc8eac422eba16e22ffd8c6f94b3f40a6e38162c'
 WHERE empresa = 1 AND com_cod IN ('NC', 'ND');

-- The application response the authority's stand-in gives an accepted
-- invoice: its number and CUFE, its day and hour, the company it was
-- addressed to. The demo's accepted invoices each get one
-- (ventas_fe_reportes.sql, ventas_viajes_devolucion_fe.sql, which drops it).
DROP FUNCTION IF EXISTS demo_respuesta_aplicacion;
CREATE FUNCTION demo_respuesta_aplicacion(p_num VARCHAR(40), p_cufe VARCHAR(96), p_fecha DATE,
                                          p_hora CHAR(8), p_rsocial VARCHAR(200),
                                          p_nit BIGINT UNSIGNED) RETURNS MEDIUMTEXT
  DETERMINISTIC
RETURN CONCAT(
  '<?xml version="1.0" encoding="UTF-8"?>',
  '<ApplicationResponse xmlns="urn:oasis:names:specification:ubl:schema:xsd:ApplicationResponse-2"',
  ' xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"',
  ' xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2">',
  '<cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID><cbc:CustomizationID>1</cbc:CustomizationID>',
  '<cbc:ProfileID>DIAN 2.1</cbc:ProfileID><cbc:ProfileExecutionID>2</cbc:ProfileExecutionID>',
  '<cbc:ID>', p_num, '</cbc:ID>',
  '<cbc:UUID schemeName="CUDE-SHA384">', SHA2(CONCAT(p_num, p_cufe), 384),
  '</cbc:UUID><cbc:IssueDate>', DATE_FORMAT(p_fecha, '%Y-%m-%d'),
  '</cbc:IssueDate><cbc:IssueTime>', p_hora, '-05:00</cbc:IssueTime>',
  '<cac:SenderParty><cac:PartyTaxScheme><cbc:RegistrationName>Unidad Especial Dirección',
  ' de Impuestos y Aduanas Nacionales</cbc:RegistrationName>',
  '<cbc:CompanyID schemeID="4" schemeName="31">800197268</cbc:CompanyID>',
  '<cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name></cac:TaxScheme>',
  '</cac:PartyTaxScheme></cac:SenderParty>',
  '<cac:ReceiverParty><cac:PartyTaxScheme><cbc:RegistrationName>', p_rsocial,
  '</cbc:RegistrationName><cbc:CompanyID schemeName="31">', p_nit,
  '</cbc:CompanyID><cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name>',
  '</cac:TaxScheme></cac:PartyTaxScheme></cac:ReceiverParty>',
  '<cac:DocumentResponse><cac:Response><cbc:ResponseCode>02</cbc:ResponseCode>',
  '<cbc:Description>Documento validado por la DIAN</cbc:Description></cac:Response>',
  '<cac:DocumentReference><cbc:ID>', p_num, '</cbc:ID>',
  '<cbc:UUID schemeName="CUFE-SHA384">', p_cufe,
  '</cbc:UUID></cac:DocumentReference></cac:DocumentResponse></ApplicationResponse>');

UPDATE movinv_cab_fe f
  JOIN empresas e ON e.cod = f.empresa
   SET f.fe_app_response = demo_respuesta_aplicacion('SETP990000000', f.fe_cufe,
         DATE_FORMAT(CURDATE(), '%Y-%m-01'), '08:15:00', e.rsocial, e.nit)
 WHERE f.empresa = 1 AND f.cab_ano = YEAR(CURDATE()) AND f.cab_id = 9001
   AND f.fe_final = 'true' AND IFNULL(f.fe_app_response, '') = '';
