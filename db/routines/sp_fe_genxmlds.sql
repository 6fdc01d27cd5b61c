-- The electronic support document of a purchase from a party not obliged to
-- invoice (document kind '05'): the accounts-payable voucher p_id of the year
-- p_anio of the company p_empresa, whose voucher type issues support
-- documents (com_fe_dsop), into its electronic record of movinv_cab_fe
-- (origin 'tes': cab_ano and cab_id the voucher's; fe_tip, fe_num and fe_nit
-- its type, number and seller). UBL 2.1 Invoice with the support document's
-- profile and type code 05: the seller is the voucher's third party, the
-- buyer the company; the voucher type's resolution, prefix and range number
-- it (its number is the voucher's, within the range and the resolution's
-- validity, or it is refused); the voucher's debit lines are its lines, those
-- on VAT accounts (2408) its VAT. Its code is the CUDS: SHA-384 of number,
-- date, time, value, tax code '01' and VAT, total, the seller's id, the
-- buyer's tax id, the software PIN p_pin (the invoices' software, opened by
-- the program from its sealed copy; nothing keeps it) and the environment.
-- The time is the Colombian legal time it is built at.
--   p_modo 'N' a new document (the treasury browser): refused when the
--              voucher has one already; the voucher's mov_fe_id set;
--   p_modo 'U' the document p_fe built again (the electronic-documents
--              desk), while the authority has not accepted it; its flags and
--              answers cleared.
-- One row, fe_id. The signature is the signer's to add. It never commits.
CREATE OR REPLACE PROCEDURE sp_fe_genxmlds(IN p_empresa INT UNSIGNED, IN p_anio SMALLINT UNSIGNED,
                                           IN p_id INT UNSIGNED, IN p_tipo VARCHAR(2),
                                           IN p_modo CHAR(1), IN p_fe INT UNSIGNED,
                                           IN p_pin VARCHAR(512))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ahora DATETIME DEFAULT CONVERT_TZ(UTC_TIMESTAMP(), '+00:00', '-05:00');
  DECLARE v_dian VARCHAR(80) DEFAULT 'CO, DIAN (Dirección de Impuestos y Aduanas Nacionales)';
  DECLARE v_hora CHAR(14) DEFAULT CONCAT(DATE_FORMAT(v_ahora, '%H:%i:%s'), '-05:00');
  DECLARE v_fe, v_fe_mov INT UNSIGNED;
  DECLARE v_dian_ok TINYINT;
  DECLARE v_tip VARCHAR(5);
  DECLARE v_num VARCHAR(18);
  DECLARE v_fec DATE;
  DECLARE v_estado VARCHAR(10);
  DECLARE v_nit BIGINT UNSIGNED;
  DECLARE v_dsop TINYINT;
  DECLARE v_pref VARCHAR(10);
  DECLARE v_res VARCHAR(40);
  DECLARE v_res_desde, v_res_hasta, v_ini, v_fin BIGINT;
  DECLARE v_numero VARCHAR(40);
  DECLARE v_sw_id VARCHAR(512);
  DECLARE v_amb CHAR(1);
  DECLARE v_e_nit VARCHAR(20);
  DECLARE v_e_dv, v_e_clase VARCHAR(2);
  DECLARE v_e_nom, v_e_dir, v_e_mail, v_e_tel, v_e_depnom, v_e_munnom TEXT;
  DECLARE v_e_dep VARCHAR(2);
  DECLARE v_e_mun VARCHAR(3);
  DECLARE v_e_iva TINYINT;
  DECLARE v_t_dv VARCHAR(2);
  DECLARE v_t_clase VARCHAR(2);
  DECLARE v_t_nom, v_t_dir, v_t_mail, v_t_tel, v_t_depnom, v_t_munnom TEXT;
  DECLARE v_t_dep, v_t_mun, v_t_zp VARCHAR(10);
  DECLARE v_lineas, v_n INT DEFAULT 0;
  DECLARE v_l_valor, v_l_nombre, v_l_cta TEXT;
  DECLARE v_valor, v_iva, v_total DECIMAL(20,2) DEFAULT 0;
  DECLARE v_xml_lineas, v_xml MEDIUMTEXT;
  DECLARE v_cuds CHAR(96);
  DECLARE v_qr TEXT;
  DECLARE v_archivo VARCHAR(40);
  -- whether any of the document's texts holds a markup character: those
  -- without one go as they are, not through a call each
  DECLARE v_marcas BOOLEAN;
  DECLARE v_msg VARCHAR(300);
  -- the database and year the session's statements of the voucher's tables
  -- were prepared for
  DECLARE v_preparadas VARCHAR(80) DEFAULT CONCAT(DATABASE(), ' ', p_anio);
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;

  IF IFNULL(p_tipo, '') <> '05' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tipo de documento electrónico no soportado';
  END IF;
  IF p_modo IS NULL OR CAST(p_modo AS BINARY) NOT IN ('N', 'U') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Modo de generación del documento soporte desconocido';
  END IF;
  IF p_anio IS NULL OR p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  -- The record built again must be this voucher's support document, not yet
  -- accepted (a purchase header's record is no payable's).
  IF p_modo = 'U' THEN
    SELECT id, fn_fe_aceptado(fe_dian_ok, fe_final) INTO v_fe, v_dian_ok FROM movinv_cab_fe
     WHERE id = p_fe AND empresa = p_empresa AND fe_origen = 'tes' AND cab_ano = p_anio
       AND cab_id = p_id;
    IF v_fe IS NULL THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'El registro electrónico no es el documento soporte de un comprobante de cuentas por pagar';
    END IF;
    IF v_dian_ok = 1 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento soporte ya fue aceptado por la DIAN';
    END IF;
  END IF;
  -- The two statements on the year's voucher tables (its lock, its lines)
  -- prepared once a session for its database and year: made from the year's
  -- name, each was parsed and planned again on every call, a tenth of a
  -- document's time. The tables are named with their database, which the
  -- mark tells apart; one left unprepared by a failure is prepared again.
  IF NOT @fe_ds_preparadas <=> v_preparadas THEN
    SET @fe_ds_preparadas = NULL;
    PREPARE fe_ds_bloqueo FROM CONCAT(
      'SELECT mov_tipo, mov_num, mov_fec, mov_estado, mov_ter_id, mov_fe_id
         INTO @fe_ds_tip, @fe_ds_num, @fe_ds_fec, @fe_ds_est, @fe_ds_nit, @fe_ds_fe
         FROM `', REPLACE(DATABASE(), '`', '``'), '`.movctb_cab_', p_anio,
      ' WHERE id = ? AND empresa = ? FOR UPDATE');
    -- The voucher's debit lines: VAT accounts are its tax, the others its
    -- lines, listed first in their order. A stored function or a long text
    -- in this aggregate costs the statement a tenth of a millisecond a line,
    -- so the lines' XML is made below, escaped there.
    PREPARE fe_ds_lineas FROM CONCAT(
      'SELECT COUNT(IF(es_iva, NULL, 1)), IFNULL(SUM(IF(es_iva, 0, valor)), 0),
              IFNULL(SUM(IF(es_iva, valor, 0)), 0),
              JSON_ARRAYAGG(IF(es_iva, NULL, JSON_ARRAY(CAST(valor AS CHAR), nombre, cta))
                            ORDER BY es_iva, lmov_id)
         INTO @fe_ds_lineas, @fe_ds_valor, @fe_ds_iva, @fe_ds_json
         FROM (SELECT d.lmov_id, d.lmov_cta AS cta, d.lmov_cta LIKE ''2408%'' AS es_iva,
                      CAST(d.lmov_debito AS DECIMAL(20,2)) AS valor,
                      IF(TRIM(d.lmov_concepto) <> '''', d.lmov_concepto,
                         IFNULL(NULLIF(TRIM(p.puc_nom), ''''), d.lmov_cta)) AS nombre
                 FROM `', REPLACE(DATABASE(), '`', '``'), '`.movctb_det_', p_anio, ' d
                 LEFT JOIN `', REPLACE(DATABASE(), '`', '``'), '`.mae_puc p
                        ON p.empresa = ? AND p.puc_ano = ? AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'')
                WHERE d.mov_id = ? AND d.lmov_debito > 0) l');
    SET @fe_ds_preparadas = v_preparadas;
  END IF;
  -- The voucher locked: two generations of one document wait for each other.
  SET @fe_ds_tip = NULL;
  EXECUTE fe_ds_bloqueo USING p_id, p_empresa;
  IF @fe_ds_tip IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El comprobante no existe en la empresa';
  END IF;
  SET v_tip = @fe_ds_tip, v_num = @fe_ds_num, v_fec = @fe_ds_fec, v_estado = @fe_ds_est,
      v_nit = @fe_ds_nit, v_fe_mov = @fe_ds_fe;
  IF v_estado <> 'Activo' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El comprobante no está activo';
  END IF;
  -- The type, the software, the buyer (the company) and the seller (the
  -- voucher's third party) in one read, each left NULL when missing and
  -- checked in turn below (a statement each: 0.1 ms more a document).
  SELECT k.com_fe_dsop, TRIM(k.com_fac_pref), TRIM(k.com_fac_res), k.com_fac_fec, k.com_fac_ven,
         k.com_fac_ini, k.com_fac_fin,
         f.sw_id, f.amb,
         CAST(e.nit AS CHAR), CAST(e.dv AS CHAR), e.clasenit,
         IF(e.clasenit = '31' AND TRIM(e.rsocial) <> '', e.rsocial,
            TRIM(CONCAT_WS(' ', NULLIF(TRIM(e.`1apellido`), ''), NULLIF(TRIM(e.`2apellido`), ''),
                           NULLIF(TRIM(e.`1nombre`), ''), NULLIF(TRIM(e.`2nombre`), '')))),
         IFNULL(e.direccion, ''), IFNULL(e.email, ''), IFNULL(e.telefono, ''),
         LPAD(IFNULL(e.departamento, ''), 2, '0'), LPAD(IFNULL(e.municipio, ''), 3, '0'),
         IFNULL(ed.dep_nombre, ''), IFNULL(em.mun_nombre, ''), IFNULL(e.resp_iva, 0),
         CAST(IFNULL(t.TER_DV, 0) AS CHAR), TRIM(t.TER_CLASE_NIT), t.TER_NOMBRE,
         IFNULL(t.TER_DIR, ''), IFNULL(t.TER_EMAIL, ''), IFNULL(t.TER_TEL, ''),
         LPAD(TRIM(t.TER_DEPTO), 2, '0'), LPAD(TRIM(t.TER_MUNI), 3, '0'), TRIM(t.TER_ZP),
         IFNULL(td.dep_nombre, ''), IFNULL(tm.mun_nombre, '')
    INTO v_dsop, v_pref, v_res, v_res_desde, v_res_hasta, v_ini, v_fin,
         v_sw_id, v_amb,
         v_e_nit, v_e_dv, v_e_clase, v_e_nom, v_e_dir, v_e_mail, v_e_tel, v_e_dep, v_e_mun,
         v_e_depnom, v_e_munnom, v_e_iva,
         v_t_dv, v_t_clase, v_t_nom, v_t_dir, v_t_mail, v_t_tel, v_t_dep, v_t_mun, v_t_zp,
         v_t_depnom, v_t_munnom
    FROM (SELECT IFNULL(MAX(fe_sw_id), '') AS sw_id, IFNULL(MAX(fe_sw_amb), '2') AS amb
            FROM fe_config WHERE empresa = p_empresa) f
    LEFT JOIN mae_comprobantes k ON k.empresa = p_empresa AND k.com_cod = v_tip
    LEFT JOIN empresas e ON e.cod = p_empresa
    LEFT JOIN ref_departamentos ed ON ed.dep_codigo = e.departamento
    LEFT JOIN ref_municipios em
      ON em.mun_departamento = e.departamento AND em.mun_codigo = e.municipio
    LEFT JOIN mae_terceros t ON t.TER_NIT = v_nit
    LEFT JOIN ref_departamentos td ON td.dep_codigo = t.TER_DEPTO
    LEFT JOIN ref_municipios tm ON tm.mun_departamento = t.TER_DEPTO AND tm.mun_codigo = t.TER_MUNI;
  IF IFNULL(v_dsop, 0) <> 1 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El tipo de comprobante no genera documento soporte electrónico';
  END IF;
  IF IFNULL(v_fin, 0) = 0 OR v_num NOT REGEXP '^[0-9]{1,18}$'
     OR CAST(v_num AS UNSIGNED) < v_ini OR CAST(v_num AS UNSIGNED) > v_fin THEN
    SET v_msg = CONCAT('El número ', v_num, ' del tipo ', v_tip,
                       ' está fuera del rango autorizado del documento soporte (del ',
                       IFNULL(v_ini, 0), ' al ', IFNULL(v_fin, 0), ')');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  IF (IFNULL(v_res_desde, 0) > 0 AND DATE_FORMAT(v_fec, '%Y%m%d') + 0 < v_res_desde)
     OR (IFNULL(v_res_hasta, 0) > 0 AND DATE_FORMAT(v_fec, '%Y%m%d') + 0 > v_res_hasta) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La fecha del comprobante está fuera de la vigencia de la resolución de numeración';
  END IF;

  IF p_modo = 'N' THEN
    IF IFNULL(v_fe_mov, 0) <> 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El comprobante ya tiene documento soporte electrónico';
    END IF;
  END IF;

  IF TRIM(v_sw_id) = '' THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Falta el identificador del software de facturación electrónica en la configuración';
  END IF;

  IF v_t_nom IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el tercero del comprobante en el maestro';
  END IF;

  IF @@session.group_concat_max_len < 67108864 THEN
    SET SESSION group_concat_max_len = 67108864;
  END IF;
  -- The voucher's debit lines (prepared above).
  EXECUTE fe_ds_lineas USING p_empresa, p_anio, p_id;
  SET v_lineas = @fe_ds_lineas, v_valor = @fe_ds_valor, v_iva = @fe_ds_iva;
  IF v_lineas = 0 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El comprobante no tiene líneas de la compra (débitos) para el documento soporte';
  END IF;
  SET v_total = v_valor + v_iva, v_xml_lineas = '';
  WHILE v_n < v_lineas DO
    SET v_l_valor = JSON_VALUE(@fe_ds_json, CONCAT('$[', v_n, '][0]')),
        v_l_nombre = JSON_VALUE(@fe_ds_json, CONCAT('$[', v_n, '][1]')),
        v_l_cta = JSON_VALUE(@fe_ds_json, CONCAT('$[', v_n, '][2]')), v_n = v_n + 1;
    SET v_xml_lineas = CONCAT(v_xml_lineas,
      '<cac:InvoiceLine><cbc:ID>', v_n, '</cbc:ID>',
      '<cbc:InvoicedQuantity unitCode="94">1</cbc:InvoicedQuantity>',
      '<cbc:LineExtensionAmount currencyID="COP">', v_l_valor, '</cbc:LineExtensionAmount>',
      '<cac:InvoicePeriod><cbc:StartDate>', v_fec, '</cbc:StartDate>',
      '<cbc:DescriptionCode>1</cbc:DescriptionCode>',
      '<cbc:Description>Por operación</cbc:Description></cac:InvoicePeriod>',
      '<cac:Item><cbc:Description>', teskalfxml(v_l_nombre), '</cbc:Description>',
      '<cac:StandardItemIdentification><cbc:ID schemeID="999">', teskalfxml(v_l_cta),
      '</cbc:ID></cac:StandardItemIdentification></cac:Item>',
      '<cac:Price><cbc:PriceAmount currencyID="COP">', v_l_valor, '</cbc:PriceAmount>',
      '<cbc:BaseQuantity unitCode="94">1</cbc:BaseQuantity></cac:Price>',
      '</cac:InvoiceLine>');
  END WHILE;

  SET v_numero = CONCAT(IFNULL(v_pref, ''), v_num);
  -- The files' names end in the record's id (eight hex digits).
  SET v_archivo = CONCAT('ds', LPAD(RIGHT(v_e_nit, 10), 10, '0'), '000', LPAD(p_anio % 100, 2, '0'));
  SET v_cuds = LOWER(SHA2(CONCAT(v_numero, DATE_FORMAT(v_fec, '%Y-%m-%d'), v_hora, v_valor, '01',
                                 v_iva, v_total, v_nit, v_e_nit, IFNULL(p_pin, ''), v_amb), 384));
  SET v_qr = CONCAT(IF(v_amb = '1', 'https://catalogo-vpfe.dian.gov.co',
                       'https://catalogo-vpfe-hab.dian.gov.co'),
                    '/document/searchqr?documentkey=', v_cuds);
  SET v_marcas = CONCAT_WS('', v_res, v_pref, v_sw_id, v_qr, v_numero, v_t_munnom, v_t_zp,
                           v_t_depnom, v_t_dir, v_t_nom, v_t_tel, v_t_mail, v_e_nom, v_e_munnom,
                           v_e_depnom, v_e_dir, v_e_tel, v_e_mail) REGEXP '[&<>"'']';

  SET v_xml = CONCAT(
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
    '<sts:InvoiceControl><sts:InvoiceAuthorization>',
    IF(v_marcas, teskalfxml(IFNULL(v_res, '')), IFNULL(v_res, '')),
    '</sts:InvoiceAuthorization><sts:AuthorizationPeriod><cbc:StartDate>',
    IFNULL(DATE_FORMAT(STR_TO_DATE(v_res_desde, '%Y%m%d'), '%Y-%m-%d'), v_fec),
    '</cbc:StartDate><cbc:EndDate>',
    IFNULL(DATE_FORMAT(STR_TO_DATE(v_res_hasta, '%Y%m%d'), '%Y-%m-%d'), v_fec),
    '</cbc:EndDate></sts:AuthorizationPeriod><sts:AuthorizedInvoices><sts:Prefix>',
    IF(v_marcas, teskalfxml(IFNULL(v_pref, '')), IFNULL(v_pref, '')), '</sts:Prefix><sts:From>',
    v_ini, '</sts:From><sts:To>', v_fin,
    '</sts:To></sts:AuthorizedInvoices></sts:InvoiceControl>',
    '<sts:InvoiceSource><cbc:IdentificationCode listAgencyID="6" listAgencyName="United',
    ' Nations Economic Commission for Europe"',
    ' listSchemeURI="urn:oasis:names:specification:ubl:codelist:gc:CountryIdentificationCode-2.1">',
    'CO</cbc:IdentificationCode></sts:InvoiceSource>',
    '<sts:SoftwareProvider><sts:ProviderID schemeAgencyID="195" schemeAgencyName="', v_dian,
    '" schemeID="', v_e_clase, '" schemeName="', v_e_clase, '">', v_e_nit,
    '</sts:ProviderID><sts:SoftwareID schemeAgencyID="195" schemeAgencyName="', v_dian, '">',
    IF(v_marcas, teskalfxml(v_sw_id), IFNULL(v_sw_id, '')),
    '</sts:SoftwareID></sts:SoftwareProvider>',
    '<sts:SoftwareSecurityCode schemeAgencyID="195" schemeAgencyName="', v_dian, '">',
    LOWER(SHA2(CONCAT(v_sw_id, IFNULL(p_pin, ''), v_numero), 384)), '</sts:SoftwareSecurityCode>',
    '<sts:AuthorizationProvider><sts:AuthorizationProviderID schemeAgencyID="195"',
    ' schemeAgencyName="', v_dian, '" schemeID="31" schemeName="31">800197268',
    '</sts:AuthorizationProviderID></sts:AuthorizationProvider>',
    '<sts:QRCode>', IF(v_marcas, teskalfxml(v_qr), IFNULL(v_qr, '')), '</sts:QRCode>',
    '</sts:DianExtensions></ext:ExtensionContent></ext:UBLExtension></ext:UBLExtensions>',
    '<cbc:UBLVersionID>UBL 2.1</cbc:UBLVersionID><cbc:CustomizationID>10</cbc:CustomizationID>',
    '<cbc:ProfileID>DIAN 2.1: documento soporte en adquisiciones efectuadas a no obligados a ',
    'facturar.</cbc:ProfileID>',
    '<cbc:ProfileExecutionID>', v_amb, '</cbc:ProfileExecutionID>',
    '<cbc:ID>', IF(v_marcas, teskalfxml(v_numero), IFNULL(v_numero, '')), '</cbc:ID>',
    '<cbc:UUID schemeID="', v_amb, '" schemeName="CUDS-SHA384">', v_cuds, '</cbc:UUID>',
    '<cbc:IssueDate>', DATE_FORMAT(v_fec, '%Y-%m-%d'), '</cbc:IssueDate>',
    '<cbc:IssueTime>', v_hora, '</cbc:IssueTime>',
    '<cbc:InvoiceTypeCode>05</cbc:InvoiceTypeCode>',
    '<cbc:DocumentCurrencyCode>COP</cbc:DocumentCurrencyCode>',
    '<cbc:LineCountNumeric>', v_lineas, '</cbc:LineCountNumeric>',
    '<cac:AccountingSupplierParty><cbc:AdditionalAccountID>', IF(v_t_clase = '31', '1', '2'),
    '</cbc:AdditionalAccountID><cac:Party><cac:PhysicalLocation><cac:Address><cbc:ID>', v_t_dep,
    v_t_mun, '</cbc:ID><cbc:CityName>',
    IF(v_marcas, teskalfxml(v_t_munnom), IFNULL(v_t_munnom, '')), '</cbc:CityName><cbc:PostalZone>',
    IF(v_marcas, teskalfxml(v_t_zp), IFNULL(v_t_zp, '')), '</cbc:PostalZone><cbc:CountrySubentity>',
    IF(v_marcas, teskalfxml(v_t_depnom), IFNULL(v_t_depnom, '')),
    '</cbc:CountrySubentity><cbc:CountrySubentityCode>', v_t_dep,
    '</cbc:CountrySubentityCode><cac:AddressLine><cbc:Line>',
    IF(v_marcas, teskalfxml(v_t_dir), IFNULL(v_t_dir, '')),
    '</cbc:Line></cac:AddressLine><cac:Country><cbc:IdentificationCode>CO',
    '</cbc:IdentificationCode><cbc:Name languageID="es">Colombia</cbc:Name></cac:Country>',
    '</cac:Address></cac:PhysicalLocation><cac:PartyTaxScheme><cbc:RegistrationName>',
    IF(v_marcas, teskalfxml(v_t_nom), IFNULL(v_t_nom, '')),
    '</cbc:RegistrationName><cbc:CompanyID schemeAgencyID="195"',
    ' schemeAgencyName="', v_dian, '" schemeID="', v_t_dv, '" schemeName="', v_t_clase, '">',
    v_nit, '</cbc:CompanyID><cbc:TaxLevelCode listName="49">R-99-PN</cbc:TaxLevelCode>',
    '<cac:TaxScheme><cbc:ID>ZZ</cbc:ID><cbc:Name>No aplica</cbc:Name></cac:TaxScheme>',
    '</cac:PartyTaxScheme><cac:PartyLegalEntity><cbc:RegistrationName>',
    IF(v_marcas, teskalfxml(v_t_nom), IFNULL(v_t_nom, '')),
    '</cbc:RegistrationName><cbc:CompanyID schemeAgencyID="195" schemeAgencyName="', v_dian,
    '" schemeID="', v_t_dv, '" schemeName="', v_t_clase, '">', v_nit, '</cbc:CompanyID>',
    '</cac:PartyLegalEntity>',
    IF(TRIM(v_t_mail) = '', '', CONCAT('<cac:Contact><cbc:Telephone>',
                                       IF(v_marcas, teskalfxml(v_t_tel), IFNULL(v_t_tel, '')),
                                       '</cbc:Telephone><cbc:ElectronicMail>',
                                       IF(v_marcas, teskalfxml(v_t_mail), IFNULL(v_t_mail, '')),
                                       '</cbc:ElectronicMail></cac:Contact>')),
    '</cac:Party></cac:AccountingSupplierParty>',
    '<cac:AccountingCustomerParty><cbc:AdditionalAccountID>', IF(v_e_clase = '31', '1', '2'),
    '</cbc:AdditionalAccountID><cac:Party><cac:PartyName><cbc:Name>',
    IF(v_marcas, teskalfxml(v_e_nom), IFNULL(v_e_nom, '')),
    '</cbc:Name></cac:PartyName><cac:PhysicalLocation><cac:Address><cbc:ID>', v_e_dep, v_e_mun,
    '</cbc:ID><cbc:CityName>', IF(v_marcas, teskalfxml(v_e_munnom), IFNULL(v_e_munnom, '')),
    '</cbc:CityName><cbc:CountrySubentity>',
    IF(v_marcas, teskalfxml(v_e_depnom), IFNULL(v_e_depnom, '')),
    '</cbc:CountrySubentity><cbc:CountrySubentityCode>', v_e_dep,
    '</cbc:CountrySubentityCode><cac:AddressLine><cbc:Line>',
    IF(v_marcas, teskalfxml(v_e_dir), IFNULL(v_e_dir, '')),
    '</cbc:Line></cac:AddressLine><cac:Country><cbc:IdentificationCode>CO',
    '</cbc:IdentificationCode><cbc:Name languageID="es">Colombia</cbc:Name></cac:Country>',
    '</cac:Address></cac:PhysicalLocation><cac:PartyTaxScheme><cbc:RegistrationName>',
    IF(v_marcas, teskalfxml(v_e_nom), IFNULL(v_e_nom, '')),
    '</cbc:RegistrationName><cbc:CompanyID schemeAgencyID="195"',
    ' schemeAgencyName="', v_dian, '" schemeID="', v_e_dv, '" schemeName="', v_e_clase, '">',
    v_e_nit, '</cbc:CompanyID><cbc:TaxLevelCode listName="48">R-99-PN</cbc:TaxLevelCode>',
    '<cac:TaxScheme><cbc:ID>', IF(v_e_iva = 1, '01', 'ZZ'), '</cbc:ID><cbc:Name>',
    IF(v_e_iva = 1, 'IVA', 'No aplica'), '</cbc:Name></cac:TaxScheme></cac:PartyTaxScheme>',
    '<cac:PartyLegalEntity><cbc:RegistrationName>',
    IF(v_marcas, teskalfxml(v_e_nom), IFNULL(v_e_nom, '')),
    '</cbc:RegistrationName><cbc:CompanyID schemeAgencyID="195" schemeAgencyName="', v_dian,
    '" schemeID="', v_e_dv, '" schemeName="', v_e_clase, '">', v_e_nit, '</cbc:CompanyID>',
    '</cac:PartyLegalEntity>',
    IF(TRIM(v_e_mail) = '', '', CONCAT('<cac:Contact><cbc:Telephone>',
                                       IF(v_marcas, teskalfxml(v_e_tel), IFNULL(v_e_tel, '')),
                                       '</cbc:Telephone><cbc:ElectronicMail>',
                                       IF(v_marcas, teskalfxml(v_e_mail), IFNULL(v_e_mail, '')),
                                       '</cbc:ElectronicMail></cac:Contact>')),
    '</cac:Party></cac:AccountingCustomerParty>',
    '<cac:PaymentMeans><cbc:ID>2</cbc:ID><cbc:PaymentMeansCode>ZZZ</cbc:PaymentMeansCode>',
    '</cac:PaymentMeans>',
    IF(v_iva = 0, '', CONCAT(
      '<cac:TaxTotal><cbc:TaxAmount currencyID="COP">', v_iva, '</cbc:TaxAmount>',
      '<cac:TaxSubtotal><cbc:TaxableAmount currencyID="COP">', v_valor,
      '</cbc:TaxableAmount><cbc:TaxAmount currencyID="COP">', v_iva,
      '</cbc:TaxAmount><cac:TaxCategory><cbc:Percent>',
      CAST(v_iva * 100 / v_valor AS DECIMAL(6,2)),
      '</cbc:Percent><cac:TaxScheme><cbc:ID>01</cbc:ID><cbc:Name>IVA</cbc:Name></cac:TaxScheme>',
      '</cac:TaxCategory></cac:TaxSubtotal></cac:TaxTotal>')),
    '<cac:LegalMonetaryTotal><cbc:LineExtensionAmount currencyID="COP">', v_valor,
    '</cbc:LineExtensionAmount><cbc:TaxExclusiveAmount currencyID="COP">',
    IF(v_iva = 0, '0.00', v_valor),
    '</cbc:TaxExclusiveAmount><cbc:TaxInclusiveAmount currencyID="COP">', v_total,
    '</cbc:TaxInclusiveAmount><cbc:PayableAmount currencyID="COP">', v_total,
    '</cbc:PayableAmount></cac:LegalMonetaryTotal>',
    v_xml_lineas, '</Invoice>');
  -- A value missing (the company's check digit, its name) leaves no XML:
  -- refused, never stored as built.
  IF v_xml IS NULL THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'No se pudo generar el XML del documento soporte: faltan datos de la empresa o del tercero';
  END IF;
  IF v_fe IS NULL THEN
    -- The record whole, and the voucher's mov_fe_id naming it, by the pipeline's writer.
    CALL sp_fe_registro_ds(p_empresa, p_anio, p_id, v_tip, v_num, v_nit, v_xml, v_cuds, v_qr,
                           v_archivo, v_fe);
  ELSE
    CALL sp_fe_xml(v_fe, v_xml, v_cuds, v_qr, CONCAT(v_archivo, LPAD(HEX(v_fe), 8, '0')), '.gif',
                   NULL, v_tip, v_num, v_nit);
  END IF;
  SELECT v_fe AS fe_id;
END;
