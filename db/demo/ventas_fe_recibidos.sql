-- Invoices the office-equipment rental (company 12, NIT 901522314) issued to
-- the demo company, as the simulated authority holds them: TAXWIRE
-- "consultaprv" hands them over by their CUFE when the desk's received side
-- loads them ("Proveedores", "Cargar documento con CUFE"). Each is signed with
-- the rental's certificate (db/demo/firma_demo_lumen.p12, from the demo's
-- test authority); the first comes in its AttachedDocument, as suppliers mail
-- it, the second bare. They are dated December 2026 (signed documents keep
-- their date): list "Proveedores" from 2026/12/01 to see them once loaded.
-- The rental is a supplier in the third parties, which the events require.
--
--   SETL501 ce5fafcf1bcaa093e84446daed10ea7db4ffc6a2a5ea580cd5199d9f9759f4472aadfa74c80cfa17eca5f0b9e8b707f4
--   SETL502 1b16a10c84cbc6e4034454f37b8a1c1150624aea1b21e27df580e1f9f90ca9d2fe5e83000f0626232e6d1a4d09f5418a
INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL,
                                 TER_DEPTO, TER_MUNI, TER_EMAIL, TER_RESPONSABLE_IVA, TER_SUC,
                                 TER_ZON, TER_VENDEDOR, TER_DIAS_CREDITO, TER_LPRECIO,
                                 TER_CUPO_LOCAL, TER_REGIMEN)
VALUES (901522314, 6, '31', 'LUMEN ALQUILER DE EQUIPOS DE OFICINA S.A.S.', 'CALLE 72 No. 10-07',
        '6017450012', '11', '001', 'contratos@lumenalquiler.com.co', 1, 'BOGOT', 'NORTE', 0, 30,
        1, 0, 'C');

INSERT IGNORE INTO fe_autoridad_recibidos (cufe, documento)
VALUES ('ce5fafcf1bcaa093e84446daed10ea7db4ffc6a2a5ea580cd5199d9f9759f4472aadfa74c80cfa17eca5f0b9e8b707f4',
        CONCAT(
  '<?xml version="1.0" encoding="UTF-8"?>
<AttachedDocument xmlns="urn:oasis:names:specificat',
  'ion:ubl:schema:xsd:AttachedDocument-2" xmlns:cac="urn:oasis:names:specification:ubl:schema',
  ':xsd:CommonAggregateComponents-2" xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:',
  'CommonBasicComponents-2"><cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID><cbc:CustomizationID>',
  'Documentos adjuntos</cbc:CustomizationID><cbc:ProfileID>Factura Electrónica de Venta</cbc:',
  'ProfileID><cbc:ProfileExecutionID>2</cbc:ProfileExecutionID><cbc:ID>SETL501</cbc:ID><cbc:I',
  'ssueDate>2026-12-15</cbc:IssueDate><cbc:DocumentType>Contenedor de Factura Electrónica</cb',
  'c:DocumentType><cbc:ParentDocumentID>SETL501</cbc:ParentDocumentID><cac:SenderParty><cac:P',
  'artyTaxScheme><cbc:RegistrationName>LUMEN ALQUILER DE EQUIPOS DE OFICINA S.A.S.</cbc:Regis',
  'trationName><cbc:CompanyID schemeAgencyID="195" schemeName="31">901522314</cbc:CompanyID><',
  'cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name></cac:TaxScheme></cac:PartyTaxSch',
  'eme></cac:SenderParty><cac:ReceiverParty><cac:PartyTaxScheme><cbc:RegistrationName>COMERCI',
  'ALIZADORA ANDINA DE SUMINISTROS S.A.S.</cbc:RegistrationName><cbc:CompanyID schemeAgencyID',
  '="195" schemeName="31">901458732</cbc:CompanyID><cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Nam',
  'e>IVA</cbc:Name></cac:TaxScheme></cac:PartyTaxScheme></cac:ReceiverParty><cac:Attachment><',
  'cac:ExternalReference><cbc:MimeCode>text/xml</cbc:MimeCode><cbc:EncodingCode>UTF-8</cbc:En',
  'codingCode><cbc:Description><![CDATA[<?xml version="1.0" encoding="UTF-8"?>
<Invoice xmlns',
  '="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2" xmlns:cac="urn:oasis:names:speci',
  'fication:ubl:schema:xsd:CommonAggregateComponents-2" xmlns:cbc="urn:oasis:names:specificat',
  'ion:ubl:schema:xsd:CommonBasicComponents-2" xmlns:ext="urn:oasis:names:specification:ubl:s',
  'chema:xsd:CommonExtensionComponents-2"><ext:UBLExtensions><ext:UBLExtension><ext:Extension',
  'Content><ds:Signature xmlns:ds="http://www.w3.org/2000/09/xmldsig#" Id="xmldsig-fb2529d0-2',
  'b95-f6ca-1a8a-1e97ad3129f7">
<ds:SignedInfo>
<ds:CanonicalizationMethod Algorithm="http://',
  'www.w3.org/TR/2001/REC-xml-c14n-20010315"/>
<ds:SignatureMethod Algorithm="http://www.w3.o',
  'rg/2001/04/xmldsig-more#rsa-sha256"/>
<ds:Reference Id="xmldsig-fb2529d0-2b95-f6ca-1a8a-1e',
  '97ad3129f7-ref0" URI="">
<ds:Transforms>
<ds:Transform Algorithm="http://www.w3.org/2000/0',
  '9/xmldsig#enveloped-signature"/>
</ds:Transforms>
<ds:DigestMethod Algorithm="http://www.w',
  '3.org/2001/04/xmlenc#sha256"/>
<ds:DigestValue>Sl9k5ETS4sb5JIwCMz6SWKvWGWEz2kqXJAnY0Q9AOw8',
  '=</ds:DigestValue>
</ds:Reference>
<ds:Reference URI="#xmldsig-fb2529d0-2b95-f6ca-1a8a-1e9',
  '7ad3129f7-keyinfo">
<ds:DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/>',
  '
<ds:DigestValue>hUcRXRSszqx6vOMMaVcNgTJI5UxwQjqaCxFZOEjRiU8=</ds:DigestValue>
</ds:Refere',
  'nce>
<ds:Reference Type="http://uri.etsi.org/01903#SignedProperties" URI="#xmldsig-fb2529d',
  '0-2b95-f6ca-1a8a-1e97ad3129f7-signedprops">
<ds:DigestMethod Algorithm="http://www.w3.org/',
  '2001/04/xmlenc#sha256"/>
<ds:DigestValue>PPPTDem57zHDKT/tLh5TE1SmMebCNuTFV+fY/C+S/kk=</ds:',
  'DigestValue>
</ds:Reference>
</ds:SignedInfo>
<ds:SignatureValue>QLlbsiq3Ijjfcecu/lKhvOGNN',
  'vS+hQhqaC8A0KI6UyV3VKZ/DUfLqA/sdNaJ8nnK
UKV/37rAPK28BMlXPyZwY15N1jiiPJiZ+/36yOV8/zb3cnu8ax',
  'PA8GJhdMjdSlwT
3GM1ZiQNK1Xg/ItNeCbduOvnsbRXOTJq1KWUGpU6zsEUnKwxx/pbBpKnywdG3EXB
/F1JneiBS9',
  '/yvm0fB+nthyXq8BDOkCzhGw6F0kOgzWSWZEXKRZJxXLRTRgJP3ey9
LnD566pVTtsAEWB2aGYX6gYSMjfNwZagoL4',
  'T+N/Kh74HH8BUwMbe69LbRZ/MsdUC
FPyVFrh31woORO0q3TQPNA==</ds:SignatureValue>
<ds:KeyInfo Id=',
  '"xmldsig-fb2529d0-2b95-f6ca-1a8a-1e97ad3129f7-keyinfo">
<ds:X509Data>
<ds:X509Certificate>',
  'MIID2jCCAsKgAwIBAgIUYoH2lsk8YiOFCTJ8rYkYQhOEiykwDQYJKoZIhvcNAQEL
BQAweTEzMDEGA1UEAwwqQXV0b',
  '3JpZGFkIGRlIGNlcnRpZmljYWNpb24gZGUgZGVt
b3N0cmFjaW9uMTUwMwYDVQQKDCxTZXJ2aWNpbyBzaW11bGFkby',
  'BkZSBsYSBhdXRv
cmlkYWQgdHJpYnV0YXJpYTELMAkGA1UEBhMCQ08wIBcNMjYxMjI3MjAwNzU0WhgP
MjEyNjEyMD',
  'MyMDA3NTRaMHQxHjAcBgNVBAMMFUZpcm1hIGRlIGRlbW9zdHJhY2lv
bjExMC8GA1UECgwoTFVNRU4gQUxRVUlMRVI',
  'gREUgRVFVSVBPUyBERSBPRklDSU5B
IFNBUzESMBAGA1UEBRMJOTAxNTIyMzE0MQswCQYDVQQGEwJDTzCCASIwDQYJ',
  'KoZI
hvcNAQEBBQADggEPADCCAQoCggEBAJTiE2q1OypGgtzoeS1T63RXbvCW4s+tu4eM
T4srtdlRvES+XiPzN4AH',
  '52LuiZ5kHX6pe2MeIJ4/SOcS4Nf/RN3kCDkqdz95kmfh
JSluW9ahujNgC4/7i7LYCz19nA18KbFL9xSr7/5nXFL0+',
  'OKQTsiE5tO8zW2l9JpA
jcS7xWaG0fawKuhrpNd2LAgy4qhlokaW1puK3m4fr25nxznx27bZhXZy9f4szkcQ
i3OyB',
  'TNj3UbAkQuiA8D/Kc89201L8kqsj14nPUI6H2Es2HepFbmCI6t22iOCb3uN
/J5yA2lXuFRTOicwFJbQG58zuDjRyj',
  '19/QUGYYwCydPb98OeLH8CAwEAAaNdMFsw
CQYDVR0TBAIwADAOBgNVHQ8BAf8EBAMCBsAwHQYDVR0OBBYEFBAGVou',
  '+s9BDb43i
QvnQvKNMZ3mOMB8GA1UdIwQYMBaAFBR0XZ8feXn06kZDH1jM5Q+QTGrHMA0GCSqG
SIb3DQEBCwUAA4I',
  'BAQAu0lbDoKvTTjrQj3UbjyWCLkdy5eG/VPWhyOCoBeU/htFs
UkyRUXA+u8f2LLGrtXZuImU+SyOp3f87SOmL/fZl',
  'Uf6IpKohY6mfaXSn3AZtkTnt
iY7G7c87ACwi+927WJ7xe0FHdb9CsZo/CFmoKmANtK6+piFhC+88TLlVISZjXT2n
',
  'VJkZxckxdtTm09KVg4PS9MN2RNrdpPRO9y4moJrcDi0n8IPWhfpMkai2i/uL59I6
dpAJmDidlLMM3YQqVucFqe20y',
  'i84aZ+KS/GGksSGqUpteDpZltITZaUQv7boDzh5
dHsgiA7ab98bFObAZtZIQeS8MWxwpd9kCRgQay9X
</ds:X509',
  'Certificate>
</ds:X509Data>
</ds:KeyInfo>
<ds:Object><xades:QualifyingProperties xmlns:xad',
  'es="http://uri.etsi.org/01903/v1.3.2#" Target="#xmldsig-fb2529d0-2b95-f6ca-1a8a-1e97ad3129',
  'f7"><xades:SignedProperties Id="xmldsig-fb2529d0-2b95-f6ca-1a8a-1e97ad3129f7-signedprops">',
  '<xades:SignedSignatureProperties><xades:SigningTime>2026-12-28T01:14:05-05:00</xades:Signi',
  'ngTime><xades:SigningCertificate><xades:Cert><xades:CertDigest><ds:DigestMethod Algorithm=',
  '"http://www.w3.org/2001/04/xmlenc#sha256"/><ds:DigestValue>AhHPkj7ocqe1naPehiD//fhwePec45r',
  'kWzuc833xLvo=</ds:DigestValue></xades:CertDigest><xades:IssuerSerial><ds:X509IssuerName>C=',
  'CO,O=Servicio simulado de la autoridad tributaria,CN=Autoridad de certificacion de demostr',
  'acion</ds:X509IssuerName><ds:X509SerialNumber>56237937260352933037613044769801326833484985',
  '4249</ds:X509SerialNumber></xades:IssuerSerial></xades:Cert></xades:SigningCertificate><xa',
  'des:SignaturePolicyIdentifier><xades:SignaturePolicyId><xades:SigPolicyId><xades:Identifie',
  'r>https://facturaelectronica.dian.gov.co/politicadefirma/v2/politicadefirmav2.pdf</xades:I',
  'dentifier></xades:SigPolicyId><xades:SigPolicyHash><ds:DigestMethod Algorithm="http://www.',
  'w3.org/2001/04/xmlenc#sha256"/><ds:DigestValue>dMoMvtcG5aIzgYo0tIsSQeVJBDnUnfSOfBpxXrmor0Y',
  '=</ds:DigestValue></xades:SigPolicyHash></xades:SignaturePolicyId></xades:SignaturePolicyI',
  'dentifier><xades:SignerRole><xades:ClaimedRoles><xades:ClaimedRole>supplier</xades:Claimed',
  'Role></xades:ClaimedRoles></xades:SignerRole></xades:SignedSignatureProperties></xades:Sig',
  'nedProperties></xades:QualifyingProperties></ds:Object>
</ds:Signature></ext:ExtensionCont',
  'ent></ext:UBLExtension></ext:UBLExtensions><cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID><cb',
  'c:CustomizationID>10</cbc:CustomizationID><cbc:ProfileID>DIAN 2.1: Factura Electrónica de ',
  'Venta</cbc:ProfileID><cbc:ProfileExecutionID>2</cbc:ProfileExecutionID><cbc:ID>SETL501</cb',
  'c:ID><cbc:UUID schemeID="2" schemeName="CUFE-SHA384">ce5fafcf1bcaa093e84446daed10ea7db4ffc',
  '6a2a5ea580cd5199d9f9759f4472aadfa74c80cfa17eca5f0b9e8b707f4</cbc:UUID><cbc:IssueDate>2026-',
  '12-15</cbc:IssueDate><cbc:IssueTime>10:15:00-05:00</cbc:IssueTime><cbc:InvoiceTypeCode>01<',
  '/cbc:InvoiceTypeCode><cbc:Note>Alquiler de tres impresoras multifuncionales, diciembre</cb',
  'c:Note><cbc:DocumentCurrencyCode>COP</cbc:DocumentCurrencyCode><cbc:LineCountNumeric>1</cb',
  'c:LineCountNumeric><cac:AccountingSupplierParty><cbc:AdditionalAccountID>1</cbc:Additional',
  'AccountID><cac:Party><cac:PhysicalLocation><cac:Address><cbc:CityName>Bogotá, D.C.</cbc:Ci',
  'tyName></cac:Address></cac:PhysicalLocation><cac:PartyTaxScheme><cbc:RegistrationName>LUME',
  'N ALQUILER DE EQUIPOS DE OFICINA S.A.S.</cbc:RegistrationName><cbc:CompanyID schemeAgencyI',
  'D="195" schemeName="31">901522314</cbc:CompanyID><cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Na',
  'me>IVA</cbc:Name></cac:TaxScheme></cac:PartyTaxScheme><cac:PartyLegalEntity><cbc:Registrat',
  'ionName>LUMEN ALQUILER DE EQUIPOS DE OFICINA S.A.S.</cbc:RegistrationName></cac:PartyLegal',
  'Entity></cac:Party></cac:AccountingSupplierParty><cac:AccountingCustomerParty><cbc:Additio',
  'nalAccountID>1</cbc:AdditionalAccountID><cac:Party><cac:PartyTaxScheme><cbc:RegistrationNa',
  'me>COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.</cbc:RegistrationName><cbc:CompanyID sche',
  'meAgencyID="195" schemeName="31">901458732</cbc:CompanyID><cac:TaxScheme><cbc:ID>01</cbc:I',
  'D><cbc:Name>IVA</cbc:Name></cac:TaxScheme></cac:PartyTaxScheme><cac:PartyLegalEntity><cbc:',
  'RegistrationName>COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.</cbc:RegistrationName></cac',
  ':PartyLegalEntity></cac:Party></cac:AccountingCustomerParty><cac:PaymentMeans><cbc:ID>2</c',
  'bc:ID><cbc:PaymentMeansCode>10</cbc:PaymentMeansCode><cbc:PaymentDueDate>2027-01-14</cbc:P',
  'aymentDueDate></cac:PaymentMeans><cac:LegalMonetaryTotal><cbc:LineExtensionAmount currency',
  'ID="COP">1785000.00</cbc:LineExtensionAmount><cbc:PayableAmount currencyID="COP">1785000.0',
  '0</cbc:PayableAmount></cac:LegalMonetaryTotal><cac:InvoiceLine><cbc:ID>1</cbc:ID><cbc:Invo',
  'icedQuantity unitCode="94">1</cbc:InvoicedQuantity><cbc:LineExtensionAmount currencyID="CO',
  'P">1785000.00</cbc:LineExtensionAmount><cac:Item><cbc:Description>Alquiler de tres impreso',
  'ras multifuncionales, diciembre</cbc:Description></cac:Item><cac:Price><cbc:PriceAmount cu',
  'rrencyID="COP">1785000.00</cbc:PriceAmount><cbc:BaseQuantity unitCode="94">1</cbc:BaseQuan',
  'tity></cac:Price></cac:InvoiceLine></Invoice>
]]></cbc:Description></cac:ExternalReference',
  '></cac:Attachment></AttachedDocument>')),
       ('1b16a10c84cbc6e4034454f37b8a1c1150624aea1b21e27df580e1f9f90ca9d2fe5e83000f0626232e6d1a4d09f5418a',
        CONCAT(
  '<?xml version="1.0" encoding="UTF-8"?>
<Invoice xmlns="urn:oasis:names:specification:ubl:s',
  'chema:xsd:Invoice-2" xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggrega',
  'teComponents-2" xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicCompone',
  'nts-2" xmlns:ext="urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2',
  '"><ext:UBLExtensions><ext:UBLExtension><ext:ExtensionContent><ds:Signature xmlns:ds="http:',
  '//www.w3.org/2000/09/xmldsig#" Id="xmldsig-05cac93e-8664-62d2-4a47-3fe67016616f">
<ds:Sign',
  'edInfo>
<ds:CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010',
  '315"/>
<ds:SignatureMethod Algorithm="http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"/>',
  '
<ds:Reference Id="xmldsig-05cac93e-8664-62d2-4a47-3fe67016616f-ref0" URI="">
<ds:Transfor',
  'ms>
<ds:Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>
</ds',
  ':Transforms>
<ds:DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/>
<ds:Di',
  'gestValue>0FT5OREYVe8F8heRERdAhUxuzXK6y84SQqQHAf6Mi7g=</ds:DigestValue>
</ds:Reference>
<d',
  's:Reference URI="#xmldsig-05cac93e-8664-62d2-4a47-3fe67016616f-keyinfo">
<ds:DigestMethod ',
  'Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/>
<ds:DigestValue>g357dRlb58uHQ4c8KN03',
  'e6K0x2GJclZY6yw54rqhc8Q=</ds:DigestValue>
</ds:Reference>
<ds:Reference Type="http://uri.e',
  'tsi.org/01903#SignedProperties" URI="#xmldsig-05cac93e-8664-62d2-4a47-3fe67016616f-signedp',
  'rops">
<ds:DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/>
<ds:DigestVa',
  'lue>XFi7LDwModCOd5NMmQ3lAdE36cKOvut070EuY54Kf7w=</ds:DigestValue>
</ds:Reference>
</ds:Sig',
  'nedInfo>
<ds:SignatureValue>WfHsCR5ldjvnL0mxWISSk+uoBcyJTZe2ssyUkJkGmwAU5RXGpGU4yXk5w6+Lnx',
  'h9
yN7DMVOwRBo/i1Kyr+K85avNb2jaFfPn9THwEpmB4O/2fEoERJRvE0NATObD1Iae
qIaiBcVQS+E5SjgyEDgrFV',
  'kpW79S48/WJqMyCgzrKIwmsnJ3lAvzH0W2ttmzeDhS
o+ZXpMja9+mTUN6HCXswFrclN61LrkdU4BHMhefW1C5TURT',
  'bV40X7kjNR8lLjpRf
aXMy7olyASmvPeY5rXJRYthw8IqTWzJGh1VUKTJo7ojr5hcXh4XzHiexZLZLJvy/
KG9S1dE',
  'TSOKzcjxH5VVKdQ==</ds:SignatureValue>
<ds:KeyInfo Id="xmldsig-05cac93e-8664-62d2-4a47-3fe6',
  '7016616f-keyinfo">
<ds:X509Data>
<ds:X509Certificate>MIID2jCCAsKgAwIBAgIUYoH2lsk8YiOFCTJ8r',
  'YkYQhOEiykwDQYJKoZIhvcNAQEL
BQAweTEzMDEGA1UEAwwqQXV0b3JpZGFkIGRlIGNlcnRpZmljYWNpb24gZGUgZG',
  'Vt
b3N0cmFjaW9uMTUwMwYDVQQKDCxTZXJ2aWNpbyBzaW11bGFkbyBkZSBsYSBhdXRv
cmlkYWQgdHJpYnV0YXJpYT',
  'ELMAkGA1UEBhMCQ08wIBcNMjYxMjI3MjAwNzU0WhgP
MjEyNjEyMDMyMDA3NTRaMHQxHjAcBgNVBAMMFUZpcm1hIGR',
  'lIGRlbW9zdHJhY2lv
bjExMC8GA1UECgwoTFVNRU4gQUxRVUlMRVIgREUgRVFVSVBPUyBERSBPRklDSU5B
IFNBUzE',
  'SMBAGA1UEBRMJOTAxNTIyMzE0MQswCQYDVQQGEwJDTzCCASIwDQYJKoZI
hvcNAQEBBQADggEPADCCAQoCggEBAJTi',
  'E2q1OypGgtzoeS1T63RXbvCW4s+tu4eM
T4srtdlRvES+XiPzN4AH52LuiZ5kHX6pe2MeIJ4/SOcS4Nf/RN3kCDkqd',
  'z95kmfh
JSluW9ahujNgC4/7i7LYCz19nA18KbFL9xSr7/5nXFL0+OKQTsiE5tO8zW2l9JpA
jcS7xWaG0fawKuhrp',
  'Nd2LAgy4qhlokaW1puK3m4fr25nxznx27bZhXZy9f4szkcQ
i3OyBTNj3UbAkQuiA8D/Kc89201L8kqsj14nPUI6H2',
  'Es2HepFbmCI6t22iOCb3uN
/J5yA2lXuFRTOicwFJbQG58zuDjRyj19/QUGYYwCydPb98OeLH8CAwEAAaNdMFsw
CQ',
  'YDVR0TBAIwADAOBgNVHQ8BAf8EBAMCBsAwHQYDVR0OBBYEFBAGVou+s9BDb43i
QvnQvKNMZ3mOMB8GA1UdIwQYMBa',
  'AFBR0XZ8feXn06kZDH1jM5Q+QTGrHMA0GCSqG
SIb3DQEBCwUAA4IBAQAu0lbDoKvTTjrQj3UbjyWCLkdy5eG/VPWh',
  'yOCoBeU/htFs
UkyRUXA+u8f2LLGrtXZuImU+SyOp3f87SOmL/fZlUf6IpKohY6mfaXSn3AZtkTnt
iY7G7c87ACwi',
  '+927WJ7xe0FHdb9CsZo/CFmoKmANtK6+piFhC+88TLlVISZjXT2n
VJkZxckxdtTm09KVg4PS9MN2RNrdpPRO9y4mo',
  'JrcDi0n8IPWhfpMkai2i/uL59I6
dpAJmDidlLMM3YQqVucFqe20yi84aZ+KS/GGksSGqUpteDpZltITZaUQv7boDz',
  'h5
dHsgiA7ab98bFObAZtZIQeS8MWxwpd9kCRgQay9X
</ds:X509Certificate>
</ds:X509Data>
</ds:KeyI',
  'nfo>
<ds:Object><xades:QualifyingProperties xmlns:xades="http://uri.etsi.org/01903/v1.3.2#',
  '" Target="#xmldsig-05cac93e-8664-62d2-4a47-3fe67016616f"><xades:SignedProperties Id="xmlds',
  'ig-05cac93e-8664-62d2-4a47-3fe67016616f-signedprops"><xades:SignedSignatureProperties><xad',
  'es:SigningTime>2026-12-28T01:14:05-05:00</xades:SigningTime><xades:SigningCertificate><xad',
  'es:Cert><xades:CertDigest><ds:DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha',
  '256"/><ds:DigestValue>AhHPkj7ocqe1naPehiD//fhwePec45rkWzuc833xLvo=</ds:DigestValue></xades',
  ':CertDigest><xades:IssuerSerial><ds:X509IssuerName>C=CO,O=Servicio simulado de la autorida',
  'd tributaria,CN=Autoridad de certificacion de demostracion</ds:X509IssuerName><ds:X509Seri',
  'alNumber>562379372603529330376130447698013268334849854249</ds:X509SerialNumber></xades:Iss',
  'uerSerial></xades:Cert></xades:SigningCertificate><xades:SignaturePolicyIdentifier><xades:',
  'SignaturePolicyId><xades:SigPolicyId><xades:Identifier>https://facturaelectronica.dian.gov',
  '.co/politicadefirma/v2/politicadefirmav2.pdf</xades:Identifier></xades:SigPolicyId><xades:',
  'SigPolicyHash><ds:DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/><ds:Di',
  'gestValue>dMoMvtcG5aIzgYo0tIsSQeVJBDnUnfSOfBpxXrmor0Y=</ds:DigestValue></xades:SigPolicyHa',
  'sh></xades:SignaturePolicyId></xades:SignaturePolicyIdentifier><xades:SignerRole><xades:Cl',
  'aimedRoles><xades:ClaimedRole>supplier</xades:ClaimedRole></xades:ClaimedRoles></xades:Sig',
  'nerRole></xades:SignedSignatureProperties></xades:SignedProperties></xades:QualifyingPrope',
  'rties></ds:Object>
</ds:Signature></ext:ExtensionContent></ext:UBLExtension></ext:UBLExten',
  'sions><cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID><cbc:CustomizationID>10</cbc:Customizati',
  'onID><cbc:ProfileID>DIAN 2.1: Factura Electrónica de Venta</cbc:ProfileID><cbc:ProfileExec',
  'utionID>2</cbc:ProfileExecutionID><cbc:ID>SETL502</cbc:ID><cbc:UUID schemeID="2" schemeNam',
  'e="CUFE-SHA384">1b16a10c84cbc6e4034454f37b8a1c1150624aea1b21e27df580e1f9f90ca9d2fe5e83000f',
  '0626232e6d1a4d09f5418a</cbc:UUID><cbc:IssueDate>2026-12-18</cbc:IssueDate><cbc:IssueTime>1',
  '0:15:00-05:00</cbc:IssueTime><cbc:InvoiceTypeCode>01</cbc:InvoiceTypeCode><cbc:Note>Alquil',
  'er de fotocopiadora y mantenimiento</cbc:Note><cbc:DocumentCurrencyCode>COP</cbc:DocumentC',
  'urrencyCode><cbc:LineCountNumeric>1</cbc:LineCountNumeric><cac:AccountingSupplierParty><cb',
  'c:AdditionalAccountID>1</cbc:AdditionalAccountID><cac:Party><cac:PhysicalLocation><cac:Add',
  'ress><cbc:CityName>Bogotá, D.C.</cbc:CityName></cac:Address></cac:PhysicalLocation><cac:Pa',
  'rtyTaxScheme><cbc:RegistrationName>LUMEN ALQUILER DE EQUIPOS DE OFICINA S.A.S.</cbc:Regist',
  'rationName><cbc:CompanyID schemeAgencyID="195" schemeName="31">901522314</cbc:CompanyID><c',
  'ac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name></cac:TaxScheme></cac:PartyTaxSche',
  'me><cac:PartyLegalEntity><cbc:RegistrationName>LUMEN ALQUILER DE EQUIPOS DE OFICINA S.A.S.',
  '</cbc:RegistrationName></cac:PartyLegalEntity></cac:Party></cac:AccountingSupplierParty><c',
  'ac:AccountingCustomerParty><cbc:AdditionalAccountID>1</cbc:AdditionalAccountID><cac:Party>',
  '<cac:PartyTaxScheme><cbc:RegistrationName>COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.</c',
  'bc:RegistrationName><cbc:CompanyID schemeAgencyID="195" schemeName="31">901458732</cbc:Com',
  'panyID><cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name></cac:TaxScheme></cac:Par',
  'tyTaxScheme><cac:PartyLegalEntity><cbc:RegistrationName>COMERCIALIZADORA ANDINA DE SUMINIS',
  'TROS S.A.S.</cbc:RegistrationName></cac:PartyLegalEntity></cac:Party></cac:AccountingCusto',
  'merParty><cac:PaymentMeans><cbc:ID>2</cbc:ID><cbc:PaymentMeansCode>10</cbc:PaymentMeansCod',
  'e><cbc:PaymentDueDate>2027-01-17</cbc:PaymentDueDate></cac:PaymentMeans><cac:LegalMonetary',
  'Total><cbc:LineExtensionAmount currencyID="COP">640000.00</cbc:LineExtensionAmount><cbc:Pa',
  'yableAmount currencyID="COP">640000.00</cbc:PayableAmount></cac:LegalMonetaryTotal><cac:In',
  'voiceLine><cbc:ID>1</cbc:ID><cbc:InvoicedQuantity unitCode="94">1</cbc:InvoicedQuantity><c',
  'bc:LineExtensionAmount currencyID="COP">640000.00</cbc:LineExtensionAmount><cac:Item><cbc:',
  'Description>Alquiler de fotocopiadora y mantenimiento</cbc:Description></cac:Item><cac:Pri',
  'ce><cbc:PriceAmount currencyID="COP">640000.00</cbc:PriceAmount><cbc:BaseQuantity unitCode',
  '="94">1</cbc:BaseQuantity></cac:Price></cac:InvoiceLine></Invoice>
'));
