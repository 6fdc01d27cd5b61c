-- The XML of a stored electronic document (header p_cab_id of the year
-- p_anio; p_clase 'F' sales invoice, 'C' credit note, 'D' debit note, as
-- sp_fe_genxml, sp_fe_genxmlnc and sp_fe_genxmlnd ask) into its electronic
-- record (movinv_cab_fe, the newest of the header): fe_xml and fe_xml_ok 1.
-- UBL 2.1 with the DIAN extensions (the invoice adds its resolution and
-- range; software, security code, authority and QR address for all), both
-- parties, one tax total per tax with a subtotal per rate, the monetary
-- totals and the lines (a line sold for a third party with its principal,
-- the invoice then of the mandates' kind, 11); every text escaped. The
-- invoice also carries the withholdings the customer made (income, VAT,
-- ICA: the 'RF', 'RV', 'RC' lines of the invoice's voucher) per tax with a
-- subtotal per rate; they stay out of the CUFE and of the payable amount. A note carries its CUDE (the
-- software PIN in place of the technical key, as sp_fe_cude gives it) and the
-- invoice it corrects: the one its first row of movinv_rel_facturas names
-- (its own registry row aside)
-- (type, number, and by its date the year), with that invoice's number, CUFE
-- and date. Amounts as sp_fe_totales works them out, so the code the XML
-- carries is the one sp_fe_cufe / sp_fe_cude give. The signature is the
-- signer's to add. p_pin is the software PIN the security code and a note's
-- CUDE are hashed from (the program opens it from its sealed copy). It never
-- commits. It runs with its definer's rights, as sp_fe_totales does: its
-- working tables are temporary ones, which sessions may not create
-- themselves.
CREATE OR REPLACE PROCEDURE sp_fe_genxml_ubl(IN p_anio SMALLINT UNSIGNED,
                                             IN p_cab_id INT UNSIGNED, IN p_clase CHAR(1),
                                             IN p_pin VARCHAR(512))
  MODIFIES SQL DATA
BEGIN
  DECLARE v_fe INT UNSIGNED;
  DECLARE v_iva, v_inc, v_ret, v_lineas, v_cab MEDIUMTEXT DEFAULT '';
  DECLARE v_empresa INT UNSIGNED;
  DECLARE v_valfac, v_valimp1 DECIMAL(20,2);
  DECLARE v_dian VARCHAR(80) DEFAULT 'CO, DIAN (Dirección de Impuestos y Aduanas Nacionales)';
  DECLARE v_raiz VARCHAR(12) DEFAULT ELT(FIELD(p_clase, 'F', 'C', 'D'), 'Invoice', 'CreditNote',
                                         'DebitNote');
  DECLARE v_cant VARCHAR(20) DEFAULT ELT(FIELD(p_clase, 'F', 'C', 'D'), 'InvoicedQuantity',
                                         'CreditedQuantity', 'DebitedQuantity');
  DECLARE v_total VARCHAR(24) DEFAULT IF(p_clase = 'D', 'RequestedMonetaryTotal',
                                         'LegalMonetaryTotal');
  DECLARE v_doc VARCHAR(100) DEFAULT ELT(FIELD(p_clase, 'F', 'C', 'D'), 'La factura', 'La nota crédito',
                                        'La nota débito');
  DECLARE v_ref MEDIUMTEXT DEFAULT '';
  DECLARE v_leg_tip VARCHAR(5);
  DECLARE v_leg_num VARCHAR(18);
  DECLARE v_leg_ano SMALLINT UNSIGNED;
  DECLARE v_mandatos INT DEFAULT 0;
  IF v_raiz IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tipo de documento electrónico no soportado';
  END IF;
  SELECT MAX(id) INTO v_fe FROM movinv_cab_fe WHERE cab_ano = p_anio AND cab_id = p_cab_id;
  IF v_fe IS NULL THEN
    SET v_doc = CONCAT(v_doc, ' no tiene registro electrónico');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_doc;
  END IF;
  CALL sp_fe_totales(p_anio, p_cab_id, IFNULL(p_pin, ''));
  -- UBL asks for one line at least: an empty document is refused, not stored invalid.
  IF (SELECT lineas FROM tt_fe_cab) = 0 THEN
    DROP TEMPORARY TABLE tt_fe_cab, tt_fe_lineas, tt_fe_impuestos;
    SET v_doc = CONCAT(v_doc, ' no tiene líneas');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_doc;
  END IF;
  IF p_clase <> 'F' THEN
    -- A note's code is its CUDE: the software PIN in place of the technical key.
    UPDATE tt_fe_cab SET cufe = cude;
    UPDATE tt_fe_cab
       SET qr_url = CONCAT(IF(ambiente = '1', 'https://catalogo-vpfe.dian.gov.co',
                              'https://catalogo-vpfe-hab.dian.gov.co'),
                           '/document/searchqr?documentkey=', cufe);
    -- The note's own number in the registry (the save writes it) is not the
    -- invoice it corrects.
    SELECT r.tfac, r.nfac, IFNULL(YEAR(r.ffac), p_anio) INTO v_leg_tip, v_leg_num, v_leg_ano
      FROM movinv_rel_facturas r
      JOIN tt_fe_cab n ON NOT (r.tfac = n.cab_tip AND r.nfac = n.cab_num)
     WHERE r.cab_ano = p_anio AND r.cab_id = p_cab_id
     ORDER BY r.id LIMIT 1;
    SET @fe_ref_num = NULL;
    IF v_leg_tip IS NOT NULL THEN
      EXECUTE IMMEDIATE CONCAT(
        'SELECT CONCAT(t.com_fac_pref, f.cab_num), e.fe_cufe, f.cab_fec
           INTO @fe_ref_num, @fe_ref_cufe, @fe_ref_fec
           FROM tt_fe_cab n
           JOIN movinv_cab_', v_leg_ano, ' f ON f.empresa = n.empresa AND f.cab_tip = ?
                                             AND f.cab_num = ?
           JOIN mae_comprobantes t ON t.empresa = f.empresa AND t.com_cod = f.cab_tip
           JOIN movinv_cab_fe e ON e.id = (SELECT MAX(x.id) FROM movinv_cab_fe x
                                            WHERE x.cab_ano = ? AND x.cab_id = f.cab_id)
          WHERE TRIM(e.fe_cufe) <> ''''
          LIMIT 1')
        USING v_leg_tip, v_leg_num, v_leg_ano;
    END IF;
    IF @fe_ref_num IS NULL THEN
      DROP TEMPORARY TABLE tt_fe_cab, tt_fe_lineas, tt_fe_impuestos;
      SET v_doc = CONCAT(v_doc, ' no tiene la factura electrónica que afecta');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_doc;
    END IF;
    SET v_ref = CONCAT('<cac:DiscrepancyResponse><cbc:ReferenceID>', teskalfxml(@fe_ref_num),
                       '</cbc:ReferenceID><cbc:ResponseCode>', IF(p_clase = 'C', '1', '3'),
                       '</cbc:ResponseCode><cbc:Description>',
                       IF(p_clase = 'C', 'Devolución parcial de los bienes', 'Cambio del valor'),
                       '</cbc:Description></cac:DiscrepancyResponse>',
                       '<cac:BillingReference><cac:InvoiceDocumentReference><cbc:ID>',
                       teskalfxml(@fe_ref_num), '</cbc:ID><cbc:UUID schemeName="CUFE-SHA384">',
                       teskalfxml(@fe_ref_cufe), '</cbc:UUID><cbc:IssueDate>',
                       DATE_FORMAT(@fe_ref_fec, '%Y-%m-%d'),
                       '</cbc:IssueDate></cac:InvoiceDocumentReference></cac:BillingReference>');
  END IF;
  IF @@session.group_concat_max_len < 67108864 THEN
    SET SESSION group_concat_max_len = 67108864;
  END IF;

  SET @fe_dias = 0, @fe_credito = 0;
  EXECUTE IMMEDIATE CONCAT('SELECT IFNULL(MAX(fpg_dias), 0), IFNULL(SUM(fpg_fpago LIKE ''Cr%''), 0)
                              INTO @fe_dias, @fe_credito FROM movinv_fpg_', p_anio,
                           ' WHERE cab_id = ?') USING p_cab_id;

  SELECT IFNULL(CONCAT('<cac:TaxTotal><cbc:TaxAmount currencyID="COP">', SUM(impuesto),
                       '</cbc:TaxAmount>',
                       GROUP_CONCAT(CONCAT(
                         '<cac:TaxSubtotal><cbc:TaxableAmount currencyID="COP">', gravable,
                         '</cbc:TaxableAmount><cbc:TaxAmount currencyID="COP">', impuesto,
                         '</cbc:TaxAmount><cac:TaxCategory><cbc:Percent>', tarifa,
                         '</cbc:Percent><cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA',
                         '</cbc:Name></cac:TaxScheme></cac:TaxCategory></cac:TaxSubtotal>')
                         ORDER BY tarifa SEPARATOR ''),
                       '</cac:TaxTotal>'), '')
    INTO v_iva
    FROM tt_fe_impuestos WHERE esquema = '01';
  SELECT IFNULL(CONCAT('<cac:TaxTotal><cbc:TaxAmount currencyID="COP">', SUM(impuesto),
                       '</cbc:TaxAmount>',
                       GROUP_CONCAT(CONCAT(
                         '<cac:TaxSubtotal><cbc:TaxableAmount currencyID="COP">', gravable,
                         '</cbc:TaxableAmount><cbc:TaxAmount currencyID="COP">', impuesto,
                         '</cbc:TaxAmount><cac:TaxCategory><cbc:Percent>', tarifa,
                         '</cbc:Percent><cac:TaxScheme><cbc:ID>04</cbc:ID><cbc:Name>INC',
                         '</cbc:Name></cac:TaxScheme></cac:TaxCategory></cac:TaxSubtotal>')
                         ORDER BY tarifa SEPARATOR ''),
                       '</cac:TaxTotal>'), '')
    INTO v_inc
    FROM tt_fe_impuestos WHERE esquema = '04';

  -- The voucher keeps the base and rate of a withholding when its account asks
  -- for them; otherwise the base is what the tax is worked on (the value before
  -- taxes, or the VAT for the VAT withholding) and the rate follows from it.
  SELECT empresa, valfac, valimp1 INTO v_empresa, v_valfac, v_valimp1 FROM tt_fe_cab;
  DROP TEMPORARY TABLE IF EXISTS tt_fe_retenciones;
  EXECUTE IMMEDIATE CONCAT(
    'CREATE TEMPORARY TABLE tt_fe_retenciones AS
       SELECT esquema, nombre, tarifa, SUM(gravable) AS gravable, SUM(impuesto) AS impuesto
         FROM (SELECT CASE d.lmov_tiplin WHEN ''RF'' THEN ''06'' WHEN ''RV'' THEN ''05''
                        ELSE ''07'' END AS esquema,
                      CASE d.lmov_tiplin WHEN ''RF'' THEN ''ReteRenta''
                        WHEN ''RV'' THEN ''ReteIVA'' ELSE ''ReteICA'' END AS nombre,
                      CAST(IFNULL(b.lbas_base, IF(d.lmov_tiplin = ''RV'', ?, ?))
                           AS DECIMAL(20,2)) AS gravable,
                      CAST(d.lmov_debito - d.lmov_credito AS DECIMAL(20,2)) AS impuesto,
                      CAST(IFNULL(b.lbas_por,
                             (d.lmov_debito - d.lmov_credito) * 100 /
                             NULLIF(IF(d.lmov_tiplin = ''RV'', ?, ?), 0)) AS DECIMAL(6,3))
                        AS tarifa
                 FROM movctb_cab_', p_anio, ' m
                 JOIN movctb_det_', p_anio, ' d ON d.mov_id = m.id
                 LEFT JOIN movctb_bas_', p_anio, ' b ON b.mov_id = d.mov_id
                                                   AND b.lmov_id = d.lmov_id
                WHERE m.empresa = ? AND m.mov_origen IN (''ven'', ''lumb'') AND m.mov_origen_id = ?
                  AND d.lmov_tiplin IN (''RF'', ''RV'', ''RC'')) r
        WHERE impuesto > 0 AND tarifa IS NOT NULL
        GROUP BY esquema, nombre, tarifa')
    USING v_valimp1, v_valfac, v_valimp1, v_valfac, v_empresa, p_cab_id;
  SELECT IFNULL(GROUP_CONCAT(x ORDER BY esquema SEPARATOR ''), '')
    INTO v_ret
    FROM (SELECT esquema, CONCAT(
            '<cac:WithholdingTaxTotal><cbc:TaxAmount currencyID="COP">', SUM(impuesto),
            '</cbc:TaxAmount>',
            GROUP_CONCAT(CONCAT(
              '<cac:TaxSubtotal><cbc:TaxableAmount currencyID="COP">', gravable,
              '</cbc:TaxableAmount><cbc:TaxAmount currencyID="COP">', impuesto,
              '</cbc:TaxAmount><cac:TaxCategory><cbc:Percent>', tarifa,
              '</cbc:Percent><cac:TaxScheme><cbc:ID>', esquema, '</cbc:ID><cbc:Name>', nombre,
              '</cbc:Name></cac:TaxScheme></cac:TaxCategory></cac:TaxSubtotal>')
              ORDER BY tarifa SEPARATOR ''),
            '</cac:WithholdingTaxTotal>') AS x
            FROM tt_fe_retenciones GROUP BY esquema) s;
  DROP TEMPORARY TABLE tt_fe_retenciones;

  -- An invoice with lines sold for third parties is of the mandates' kind.
  SELECT COUNT(*) INTO v_mandatos FROM tt_fe_lineas WHERE mandante <> 0;
  SELECT IFNULL(GROUP_CONCAT(CONCAT(
           '<cac:', v_raiz, 'Line><cbc:ID>', n, '</cbc:ID>',
           IF(TRIM(nota) = '', '', CONCAT('<cbc:Note>', teskalfxml(nota), '</cbc:Note>')),
           '<cbc:', v_cant, ' unitCode="94">', cantidad, '</cbc:', v_cant, '>',
           '<cbc:LineExtensionAmount currencyID="COP">', valor, '</cbc:LineExtensionAmount>',
           -- An invoice's line gives its discount before its taxes, a note's after.
           IF(p_clase = 'F', CONCAT(descuentoxml, impuestosxml),
              CONCAT(impuestosxml, descuentoxml)),
           '<cac:Item><cbc:Description>', teskalfxml(nombre), '</cbc:Description>',
           '<cac:SellersItemIdentification><cbc:ID>', teskalfxml(cod),
           '</cbc:ID></cac:SellersItemIdentification>',
           '<cac:StandardItemIdentification><cbc:ID schemeID="999">', teskalfxml(cod),
           '</cbc:ID></cac:StandardItemIdentification>',
           -- A line of income for a third party names its principal (mandante).
           IF(mandante = 0, '', CONCAT(
             '<cac:InformationContentProviderParty><cac:PartyIdentification>',
             '<cbc:ID schemeAgencyID="195" schemeAgencyName="', v_dian, '" schemeID="', dvman,
             '" schemeName="', claseman, '">', mandante,
             '</cbc:ID></cac:PartyIdentification></cac:InformationContentProviderParty>')),
           '</cac:Item>',
           '<cac:Price><cbc:PriceAmount currencyID="COP">', precio, '</cbc:PriceAmount>',
           '<cbc:BaseQuantity unitCode="94">', cantidad, '</cbc:BaseQuantity></cac:Price>',
           '</cac:', v_raiz, 'Line>') ORDER BY n SEPARATOR ''), '')
    INTO v_lineas
    FROM (SELECT ROW_NUMBER() OVER (ORDER BY linea) AS n, l.*,
                 IF(descuento = 0, '', CONCAT(
                   '<cac:AllowanceCharge><cbc:ID>1</cbc:ID><cbc:ChargeIndicator>false',
                   '</cbc:ChargeIndicator><cbc:AllowanceChargeReason>Descuento',
                   '</cbc:AllowanceChargeReason><cbc:Amount currencyID="COP">', descuento,
                   '</cbc:Amount><cbc:BaseAmount currencyID="COP">', valor + descuento,
                   '</cbc:BaseAmount></cac:AllowanceCharge>')) AS descuentoxml,
                 CONCAT(
                   IF(poriva = 0, '', CONCAT(
                     '<cac:TaxTotal><cbc:TaxAmount currencyID="COP">', iva, '</cbc:TaxAmount>',
                     '<cac:TaxSubtotal><cbc:TaxableAmount currencyID="COP">', valor,
                     '</cbc:TaxableAmount><cbc:TaxAmount currencyID="COP">', iva,
                     '</cbc:TaxAmount><cac:TaxCategory><cbc:Percent>', poriva,
                     '</cbc:Percent><cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name>',
                     '</cac:TaxScheme></cac:TaxCategory></cac:TaxSubtotal></cac:TaxTotal>')),
                   IF(porico = 0, '', CONCAT(
                     '<cac:TaxTotal><cbc:TaxAmount currencyID="COP">', inc, '</cbc:TaxAmount>',
                     '<cac:TaxSubtotal><cbc:TaxableAmount currencyID="COP">', valor,
                     '</cbc:TaxableAmount><cbc:TaxAmount currencyID="COP">', inc,
                     '</cbc:TaxAmount><cac:TaxCategory><cbc:Percent>', porico,
                     '</cbc:Percent><cac:TaxScheme><cbc:ID>04</cbc:ID><cbc:Name>INC</cbc:Name>',
                     '</cac:TaxScheme></cac:TaxCategory></cac:TaxSubtotal></cac:TaxTotal>')))
                   AS impuestosxml
            FROM tt_fe_lineas l) x;

  SELECT CONCAT(
    '<?xml version="1.0" encoding="UTF-8" standalone="no"?>',
    '<', v_raiz, ' xmlns="urn:oasis:names:specification:ubl:schema:xsd:', v_raiz, '-2"',
    ' xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"',
    ' xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"',
    ' xmlns:ds="http://www.w3.org/2000/09/xmldsig#"',
    ' xmlns:ext="urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2"',
    ' xmlns:sts="dian:gov:co:facturaelectronica:Structures-2-1"',
    ' xmlns:xades="http://uri.etsi.org/01903/v1.3.2#"',
    ' xmlns:xades141="http://uri.etsi.org/01903/v1.4.1#"',
    ' xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">',
    '<ext:UBLExtensions><ext:UBLExtension><ext:ExtensionContent><sts:DianExtensions>',
    IF(p_clase <> 'F', '', CONCAT('<sts:InvoiceControl><sts:InvoiceAuthorization>', teskalfxml(resolucion),
    '</sts:InvoiceAuthorization><sts:AuthorizationPeriod><cbc:StartDate>',
    IFNULL(DATE_FORMAT(STR_TO_DATE(res_desde, '%Y%m%d'), '%Y-%m-%d'), cab_fec),
    '</cbc:StartDate><cbc:EndDate>',
    IFNULL(DATE_FORMAT(STR_TO_DATE(res_hasta, '%Y%m%d'), '%Y-%m-%d'), cab_fec),
    '</cbc:EndDate></sts:AuthorizationPeriod><sts:AuthorizedInvoices><sts:Prefix>',
    teskalfxml(prefijo), '</sts:Prefix><sts:From>', rango_desde, '</sts:From><sts:To>',
    rango_hasta, '</sts:To></sts:AuthorizedInvoices></sts:InvoiceControl>')),
    -- Every kind states its country; only the invoice its numbering resolution.
    '<sts:InvoiceSource><cbc:IdentificationCode listAgencyID="6" listAgencyName="United',
    ' Nations Economic Commission for Europe"',
    ' listSchemeURI="urn:oasis:names:specification:ubl:codelist:gc:CountryIdentificationCode-2.1">',
    'CO</cbc:IdentificationCode></sts:InvoiceSource>',
    '<sts:SoftwareProvider><sts:ProviderID schemeAgencyID="195" schemeAgencyName="', v_dian,
    '" schemeID="', claseofe, '" schemeName="', claseofe, '">', nitofe,
    '</sts:ProviderID><sts:SoftwareID schemeAgencyID="195" schemeAgencyName="', v_dian, '">',
    teskalfxml(sw_id), '</sts:SoftwareID></sts:SoftwareProvider>',
    '<sts:SoftwareSecurityCode schemeAgencyID="195" schemeAgencyName="', v_dian, '">',
    sw_codigo, '</sts:SoftwareSecurityCode>',
    '<sts:AuthorizationProvider><sts:AuthorizationProviderID schemeAgencyID="195"',
    ' schemeAgencyName="', v_dian, '" schemeID="31" schemeName="31">800197268',
    '</sts:AuthorizationProviderID></sts:AuthorizationProvider>',
    '<sts:QRCode>', teskalfxml(qr_url), '</sts:QRCode>',
    '</sts:DianExtensions></ext:ExtensionContent></ext:UBLExtension></ext:UBLExtensions>',
    '<cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID><cbc:CustomizationID>',
    IF(p_clase = 'F' AND v_mandatos > 0, '11',
       ELT(FIELD(p_clase, 'F', 'C', 'D'), '10', '20', '30')), '</cbc:CustomizationID>',
    '<cbc:ProfileID>DIAN 2.1: ',
    ELT(FIELD(p_clase, 'F', 'C', 'D'), 'Factura Electrónica de Venta',
        'Nota Crédito de Factura Electrónica de Venta',
        'Nota Débito de Factura Electrónica de Venta'), '</cbc:ProfileID>',
    '<cbc:ProfileExecutionID>', ambiente, '</cbc:ProfileExecutionID>',
    '<cbc:ID>', teskalfxml(numfac), '</cbc:ID>',
    '<cbc:UUID schemeID="', ambiente, '" schemeName="', IF(p_clase = 'F', 'CUFE', 'CUDE'), '-SHA384">', cufe, '</cbc:UUID>',
    '<cbc:IssueDate>', DATE_FORMAT(cab_fec, '%Y-%m-%d'), '</cbc:IssueDate>',
    '<cbc:IssueTime>', horfac, '</cbc:IssueTime>',
    IF(@fe_credito > 0 AND p_clase = 'F', CONCAT('<cbc:DueDate>',
                               DATE_FORMAT(cab_fec + INTERVAL @fe_dias DAY, '%Y-%m-%d'),
                               '</cbc:DueDate>'), ''),
    CASE p_clase WHEN 'F' THEN '<cbc:InvoiceTypeCode>01</cbc:InvoiceTypeCode>'
      WHEN 'C' THEN '<cbc:CreditNoteTypeCode>91</cbc:CreditNoteTypeCode>' ELSE '' END,
    '<cbc:DocumentCurrencyCode>COP</cbc:DocumentCurrencyCode>',
    '<cbc:LineCountNumeric>', lineas, '</cbc:LineCountNumeric>', v_ref,
    '<cac:AccountingSupplierParty><cbc:AdditionalAccountID>', IF(claseofe = '31', '1', '2'),
    '</cbc:AdditionalAccountID><cac:Party><cac:PartyName><cbc:Name>', teskalfxml(nomofe),
    '</cbc:Name></cac:PartyName><cac:PhysicalLocation><cac:Address><cbc:ID>', depofe, munofe,
    '</cbc:ID><cbc:CityName>', teskalfxml(munnomofe), '</cbc:CityName><cbc:CountrySubentity>',
    teskalfxml(depnomofe), '</cbc:CountrySubentity><cbc:CountrySubentityCode>', depofe,
    '</cbc:CountrySubentityCode><cac:AddressLine><cbc:Line>', teskalfxml(dirofe),
    '</cbc:Line></cac:AddressLine><cac:Country><cbc:IdentificationCode>CO',
    '</cbc:IdentificationCode><cbc:Name languageID="es">Colombia</cbc:Name></cac:Country>',
    '</cac:Address></cac:PhysicalLocation><cac:PartyTaxScheme><cbc:RegistrationName>',
    teskalfxml(nomofe), '</cbc:RegistrationName><cbc:CompanyID schemeAgencyID="195"',
    ' schemeAgencyName="', v_dian, '" schemeID="', dvofe, '" schemeName="', claseofe, '">',
    nitofe, '</cbc:CompanyID><cbc:TaxLevelCode listName="48">R-99-PN</cbc:TaxLevelCode>',
    '<cac:TaxScheme><cbc:ID>', IF(ivaofe = 1, '01', 'ZZ'), '</cbc:ID><cbc:Name>',
    IF(ivaofe = 1, 'IVA', 'No aplica'), '</cbc:Name></cac:TaxScheme></cac:PartyTaxScheme>',
    '<cac:PartyLegalEntity><cbc:RegistrationName>', teskalfxml(nomofe),
    '</cbc:RegistrationName><cbc:CompanyID schemeAgencyID="195" schemeAgencyName="', v_dian,
    '" schemeID="', dvofe, '" schemeName="', claseofe, '">', nitofe, '</cbc:CompanyID>',
    '<cac:CorporateRegistrationScheme><cbc:ID>', teskalfxml(prefijo),
    '</cbc:ID></cac:CorporateRegistrationScheme></cac:PartyLegalEntity>',
    IF(TRIM(mailofe) = '', '', CONCAT('<cac:Contact><cbc:Telephone>', teskalfxml(telofe),
                                      '</cbc:Telephone><cbc:ElectronicMail>',
                                      teskalfxml(mailofe),
                                      '</cbc:ElectronicMail></cac:Contact>')),
    '</cac:Party></cac:AccountingSupplierParty>',
    '<cac:AccountingCustomerParty><cbc:AdditionalAccountID>', IF(claseadq = '31', '1', '2'),
    '</cbc:AdditionalAccountID><cac:Party><cac:PartyName><cbc:Name>', teskalfxml(nomadq),
    '</cbc:Name></cac:PartyName><cac:PhysicalLocation><cac:Address><cbc:ID>', depadq, munadq,
    '</cbc:ID><cbc:CityName>', teskalfxml(munnomadq), '</cbc:CityName><cbc:CountrySubentity>',
    teskalfxml(depnomadq), '</cbc:CountrySubentity><cbc:CountrySubentityCode>', depadq,
    '</cbc:CountrySubentityCode><cac:AddressLine><cbc:Line>', teskalfxml(diradq),
    '</cbc:Line></cac:AddressLine><cac:Country><cbc:IdentificationCode>CO',
    '</cbc:IdentificationCode><cbc:Name languageID="es">Colombia</cbc:Name></cac:Country>',
    '</cac:Address></cac:PhysicalLocation><cac:PartyTaxScheme><cbc:RegistrationName>',
    teskalfxml(nomadq), '</cbc:RegistrationName><cbc:CompanyID schemeAgencyID="195"',
    ' schemeAgencyName="', v_dian, '" schemeID="', dvadq, '" schemeName="', claseadq, '">',
    numadq, '</cbc:CompanyID><cbc:TaxLevelCode listName="48">R-99-PN</cbc:TaxLevelCode>',
    '<cac:TaxScheme><cbc:ID>', IF(ivaadq = 1, '01', 'ZZ'), '</cbc:ID><cbc:Name>',
    IF(ivaadq = 1, 'IVA', 'No aplica'), '</cbc:Name></cac:TaxScheme></cac:PartyTaxScheme>',
    '<cac:PartyLegalEntity><cbc:RegistrationName>', teskalfxml(nomadq),
    '</cbc:RegistrationName><cbc:CompanyID schemeAgencyID="195" schemeAgencyName="', v_dian,
    '" schemeID="', dvadq, '" schemeName="', claseadq, '">', numadq, '</cbc:CompanyID>',
    '</cac:PartyLegalEntity>',
    IF(TRIM(mailadq) = '', '', CONCAT('<cac:Contact><cbc:Telephone>', teskalfxml(teladq),
                                      '</cbc:Telephone><cbc:ElectronicMail>',
                                      teskalfxml(mailadq),
                                      '</cbc:ElectronicMail></cac:Contact>')),
    '</cac:Party></cac:AccountingCustomerParty>',
    '<cac:PaymentMeans><cbc:ID>', IF(@fe_credito > 0, '2', '1'),
    '</cbc:ID><cbc:PaymentMeansCode>', IF(@fe_credito > 0, 'ZZZ', '10'),
    '</cbc:PaymentMeansCode>',
    IF(@fe_credito > 0, CONCAT('<cbc:PaymentDueDate>',
                               DATE_FORMAT(cab_fec + INTERVAL @fe_dias DAY, '%Y-%m-%d'),
                               '</cbc:PaymentDueDate>'), ''),
    '</cac:PaymentMeans>',
    v_iva, v_inc, IF(p_clase = 'F', v_ret, ''),
    '<cac:', v_total, '><cbc:LineExtensionAmount currencyID="COP">', valfac,
    '</cbc:LineExtensionAmount><cbc:TaxExclusiveAmount currencyID="COP">', gravado,
    '</cbc:TaxExclusiveAmount><cbc:TaxInclusiveAmount currencyID="COP">', valtot,
    '</cbc:TaxInclusiveAmount><cbc:AllowanceTotalAmount currencyID="COP">0.00',
    '</cbc:AllowanceTotalAmount><cbc:ChargeTotalAmount currencyID="COP">0.00',
    '</cbc:ChargeTotalAmount><cbc:PayableRoundingAmount currencyID="COP">0.00',
    '</cbc:PayableRoundingAmount><cbc:PayableAmount currencyID="COP">', valtot,
    '</cbc:PayableAmount></cac:', v_total, '>',
    v_lineas, '</', v_raiz, '>')
    INTO v_cab
    FROM tt_fe_cab;
  DROP TEMPORARY TABLE tt_fe_cab, tt_fe_lineas, tt_fe_impuestos;
  CALL sp_fe_xml(v_fe, v_cab, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
END;
