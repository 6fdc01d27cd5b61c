-- The electronic-documents desk of the demo company: the electronic records
-- of this month's invoices (the invoice accepted and delivered, the voided
-- one never sent), two documents received from suppliers, the numbering
-- resolutions the authority answered for the invoices' prefix, and the
-- settings' mail server and browser. Its support documents are the ones a
-- person builds from a payable of the type DSP (tesoreria_cxp.sql), as the
-- program builds every support document: the demo holds none made by hand,
-- which the desk could not deliver.
SET @fe_anio = YEAR(CURDATE());
SET @fe_mes = DATE_FORMAT(CURDATE(), '%Y-%m-01');

-- The invoices' files are named as the program names them: "fv", the
-- company's NIT in ten digits, "000", the year's last two digits and the
-- document's id in eight hexadecimal digits.
SET @fe_fv9001 = CONCAT('fv0901458732000', RIGHT(@fe_anio, 2), LPAD(HEX(9001), 8, '0'));
SET @fe_fv9002 = CONCAT('fv0901458732000', RIGHT(@fe_anio, 2), LPAD(HEX(9002), 8, '0'));
INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom, img_nom, pdf_nom, fe_cufe,
                           fe_xml_ok, fe_firma_ok, fe_zip_ok, fe_dian_ok, fe_qr_ok, fe_pdf_ok,
                           fe_mail_ok, fe_final, fe_dato_firmado, fe_dato_zip, fe_dian_trackid,
                           fe_dian_resp_envio, fe_dian_resp_consulta)
VALUES (1, @fe_anio, 9001, CONCAT(@fe_fv9001, '.xml'), CONCAT(@fe_fv9001, '.gif'),
        CONCAT(@fe_fv9001, '.pdf'), SHA2('SETP990000000', 384), 1, 1, 1, 1, 1, 1, 1,
        'true', 1, 1, 'a1b2c3d4-demo-9001',
        '<SendBillSyncResponse><IsValid>true</IsValid></SendBillSyncResponse>',
        '<GetStatusZipResponse><StatusCode>00</StatusCode><StatusDescription>Procesado Correctamente.</StatusDescription></GetStatusZipResponse>'),
       (1, @fe_anio, 9002, CONCAT(@fe_fv9002, '.xml'), CONCAT(@fe_fv9002, '.gif'), '', '',
        1, 0, 0, 0, 0, 0, 0, '', 0, 0, '', NULL, NULL);

-- Two documents the suppliers announced whose XML is not loaded yet: no
-- XML, and no event sent on them.
INSERT INTO movinv_cab_fe_prv (empresa, fep_cufe, doc_num, doc_fec, doc_nit, doc_prv, doc_mun,
                               si_xml, si_arc, si_rbs, si_ace, doc_pago, doc_nota, fep_usr)
VALUES (1, SHA2('LOG-4512', 384), 'LOG-4512', @fe_mes, 901245873,
        'LOGÍSTICA ANDES TRANSPORTES S.A.S.', 'BOGOTÁ, D.C.', 0, 0, 0, 0, 'Crédito 30 días',
        'Fletes de la primera quincena', 'demo'),
       (1, SHA2('PAP-778', 384), 'PAP-778', @fe_mes, 830114562,
        'PAPELERÍA Y SUMINISTROS LA 19 LTDA', 'BOGOTÁ, D.C.', 0, 0, 0, 0, 'Contado',
        'Resmas y carpetas', 'demo');

INSERT INTO fe_rangos (empresa, ResolutionNumber, ResolutionDate, Prefix, FromNumber, ToNumber,
                       ValidDateFrom, ValidDateTo, TechnicalKey)
VALUES (1, '18760000001', '2019-01-19', 'SETP', 990000000, 995000000, '2019-01-19', '2099-01-19',
        'fc8eac422eba16e22ffd8c6f94b3f40a6e38162c'),
       (1, '18760000000', '2018-06-01', 'SETP', 980000000, 985000000, '2018-06-01', '2019-01-18',
        'b2d9f1e07c4a3d55e8f2a6c1d0e9b8a7f6e5d4c3');

UPDATE fe_config SET fe_mail_host = 'smtp.andinasuministros.com.co', fe_mail_port = '465',
                     fe_mail_cop = 'archivo@andinasuministros.com.co',
                     fe_navegador = 'C:/Archivos de programa/Navegador/navegador.exe',
                     fe_sw_url = 'https://vpfe-hab.dian.gov.co/WcfDianCustomerServices.svc'
 WHERE empresa = 1;
