-- The XML of a stored electronic document (header p_cab_id of the year
-- p_anio; p_tipo '01', a sales invoice) into its electronic record
-- (movinv_cab_fe, the newest of the header): fe_xml and fe_xml_ok 1. The UBL
-- 2.1 invoice with the DIAN extensions (resolution and range, software,
-- security code, authority, QR address), both parties, one tax total per tax
-- with a subtotal per rate, the withholdings the customer made (income, VAT,
-- ICA: the 'RF', 'RV', 'RC' lines of the invoice's voucher) per tax with a
-- subtotal per rate, the monetary totals and the lines; every text escaped.
-- Withholdings stay out of the CUFE and of the payable amount. Amounts as sp_fe_totales works them out, so the CUFE it carries is
-- the one sp_fe_cufe gives. The signature is the signer's to add. It never
-- commits.
CREATE OR REPLACE PROCEDURE sp_fe_genxml(IN p_anio SMALLINT UNSIGNED, IN p_cab_id INT UNSIGNED,
                                         IN p_tipo VARCHAR(2))
  MODIFIES SQL DATA
BEGIN
  DECLARE v_fe INT UNSIGNED;
  DECLARE v_iva, v_inc, v_ret, v_lineas, v_cab MEDIUMTEXT DEFAULT '';
  DECLARE v_empresa INT UNSIGNED;
  DECLARE v_valfac, v_valimp1 DECIMAL(20,2);
  DECLARE v_dian VARCHAR(80) DEFAULT 'CO, DIAN (Dirección de Impuestos y Aduanas Nacionales)';
  IF p_tipo IS NULL OR p_tipo <> '01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tipo de documento electrónico no soportado';
  END IF;
  SELECT MAX(id) INTO v_fe FROM movinv_cab_fe WHERE cab_ano = p_anio AND cab_id = p_cab_id;
  IF v_fe IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La factura no tiene registro electrónico';
  END IF;
  CALL sp_fe_totales(p_anio, p_cab_id);
  -- UBL asks for one line at least: an empty invoice is refused, not stored invalid.
  IF (SELECT lineas FROM tt_fe_cab) = 0 THEN
    DROP TEMPORARY TABLE tt_fe_cab, tt_fe_lineas, tt_fe_impuestos;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La factura no tiene líneas';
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
                WHERE m.empresa = ? AND m.mov_origen = ''ven'' AND m.mov_origen_id = ?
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

  SELECT IFNULL(GROUP_CONCAT(CONCAT(
           '<cac:InvoiceLine><cbc:ID>', n, '</cbc:ID>',
           IF(TRIM(nota) = '', '', CONCAT('<cbc:Note>', teskalfxml(nota), '</cbc:Note>')),
           '<cbc:InvoicedQuantity unitCode="94">', cantidad, '</cbc:InvoicedQuantity>',
           '<cbc:LineExtensionAmount currencyID="COP">', valor, '</cbc:LineExtensionAmount>',
           IF(descuento = 0, '', CONCAT(
             '<cac:AllowanceCharge><cbc:ID>1</cbc:ID><cbc:ChargeIndicator>false',
             '</cbc:ChargeIndicator><cbc:AllowanceChargeReason>Descuento',
             '</cbc:AllowanceChargeReason><cbc:Amount currencyID="COP">', descuento,
             '</cbc:Amount><cbc:BaseAmount currencyID="COP">', valor + descuento,
             '</cbc:BaseAmount></cac:AllowanceCharge>')),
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
             '</cac:TaxScheme></cac:TaxCategory></cac:TaxSubtotal></cac:TaxTotal>')),
           '<cac:Item><cbc:Description>', teskalfxml(nombre), '</cbc:Description>',
           '<cac:SellersItemIdentification><cbc:ID>', teskalfxml(cod),
           '</cbc:ID></cac:SellersItemIdentification>',
           '<cac:StandardItemIdentification><cbc:ID schemeID="999">', teskalfxml(cod),
           '</cbc:ID></cac:StandardItemIdentification></cac:Item>',
           '<cac:Price><cbc:PriceAmount currencyID="COP">', precio, '</cbc:PriceAmount>',
           '<cbc:BaseQuantity unitCode="94">', cantidad, '</cbc:BaseQuantity></cac:Price>',
           '</cac:InvoiceLine>') ORDER BY n SEPARATOR ''), '')
    INTO v_lineas
    FROM (SELECT ROW_NUMBER() OVER (ORDER BY linea) AS n, l.* FROM tt_fe_lineas l) x;

  SELECT CONCAT(
    '<?xml version="1.0" encoding="UTF-8" standalone="no"?>',
    '<Invoice xmlns="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2"',
    ' xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"',
    ' xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"',
    ' xmlns:ds="http://www.w3.org/2000/09/xmldsig#"',
    ' xmlns:ext="urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2"',
    ' xmlns:sts="dian:gov:co:facturaelectronica:Structures-2-1"',
    ' xmlns:xades="http://uri.etsi.org/01903/v1.3.2#"',
    ' xmlns:xades141="http://uri.etsi.org/01903/v1.4.1#"',
    ' xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">',
    '<ext:UBLExtensions><ext:UBLExtension><ext:ExtensionContent><sts:DianExtensions>',
    '<sts:InvoiceControl><sts:InvoiceAuthorization>', teskalfxml(resolucion),
    '</sts:InvoiceAuthorization><sts:AuthorizationPeriod><cbc:StartDate>',
    IFNULL(DATE_FORMAT(STR_TO_DATE(res_desde, '%Y%m%d'), '%Y-%m-%d'), cab_fec),
    '</cbc:StartDate><cbc:EndDate>',
    IFNULL(DATE_FORMAT(STR_TO_DATE(res_hasta, '%Y%m%d'), '%Y-%m-%d'), cab_fec),
    '</cbc:EndDate></sts:AuthorizationPeriod><sts:AuthorizedInvoices><sts:Prefix>',
    teskalfxml(prefijo), '</sts:Prefix><sts:From>', rango_desde, '</sts:From><sts:To>',
    rango_hasta, '</sts:To></sts:AuthorizedInvoices></sts:InvoiceControl>',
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
    '<cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID><cbc:CustomizationID>10</cbc:CustomizationID>',
    '<cbc:ProfileID>DIAN 2.1: Factura Electrónica de Venta</cbc:ProfileID>',
    '<cbc:ProfileExecutionID>', ambiente, '</cbc:ProfileExecutionID>',
    '<cbc:ID>', teskalfxml(numfac), '</cbc:ID>',
    '<cbc:UUID schemeID="', ambiente, '" schemeName="CUFE-SHA384">', cufe, '</cbc:UUID>',
    '<cbc:IssueDate>', DATE_FORMAT(cab_fec, '%Y-%m-%d'), '</cbc:IssueDate>',
    '<cbc:IssueTime>', horfac, '</cbc:IssueTime>',
    IF(@fe_credito > 0, CONCAT('<cbc:DueDate>',
                               DATE_FORMAT(cab_fec + INTERVAL @fe_dias DAY, '%Y-%m-%d'),
                               '</cbc:DueDate>'), ''),
    '<cbc:InvoiceTypeCode>01</cbc:InvoiceTypeCode>',
    '<cbc:DocumentCurrencyCode>COP</cbc:DocumentCurrencyCode>',
    '<cbc:LineCountNumeric>', lineas, '</cbc:LineCountNumeric>',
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
    v_iva, v_inc, v_ret,
    '<cac:LegalMonetaryTotal><cbc:LineExtensionAmount currencyID="COP">', valfac,
    '</cbc:LineExtensionAmount><cbc:TaxExclusiveAmount currencyID="COP">', gravado,
    '</cbc:TaxExclusiveAmount><cbc:TaxInclusiveAmount currencyID="COP">', valtot,
    '</cbc:TaxInclusiveAmount><cbc:AllowanceTotalAmount currencyID="COP">0.00',
    '</cbc:AllowanceTotalAmount><cbc:ChargeTotalAmount currencyID="COP">0.00',
    '</cbc:ChargeTotalAmount><cbc:PayableRoundingAmount currencyID="COP">0.00',
    '</cbc:PayableRoundingAmount><cbc:PayableAmount currencyID="COP">', valtot,
    '</cbc:PayableAmount></cac:LegalMonetaryTotal>',
    v_lineas, '</Invoice>')
    INTO v_cab
    FROM tt_fe_cab;
  DROP TEMPORARY TABLE tt_fe_cab, tt_fe_lineas, tt_fe_impuestos;
  UPDATE movinv_cab_fe SET fe_xml = v_cab, fe_xml_ok = 1 WHERE id = v_fe;
END;
