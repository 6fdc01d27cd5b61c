-- The travel agency's credit notes are electronic (company 11, kind
-- "zaraveva"): its note type NC gets an electronic class (a technical key), so
-- a note saved from "Devoluciones de Clientes" is built with its CUDE and
-- signed with the agency's own certificate (db/demo/firma_demo_viajes.p12,
-- serialNumber its NIT, from the demo's test authority for agencies, which the
-- authority's file db/demo/autoridad_demo.pem holds after the demo's first
-- one: the authority takes only the issuer's own signature); then, from
-- "Facturación Electrónica", "Procesar Documento" sends it to the authority's
-- stand-in. The agency's settings are the demo's (the stand-in in its test
-- environment, the software's id and PIN) with its certificate and mailbox;
-- the stand-in holds the agency's software, whose PIN keys the CUDE. Both
-- ticket invoices of ventas_viajes_devolucion.sql were accepted by the
-- authority: each keeps its CUFE and the application response the authority
-- gave it (its number, its CUFE and the company it was addressed to), since a
-- note is built and accepted only on an invoice the authority accepted. The
-- debit note type stays as it was.
UPDATE mae_comprobantes SET com_fe_cltec = 'fc8eac422eba16e22ffd8c6f94b3f40a6e38162c'
 WHERE empresa = 11 AND com_cod = 'NC';

INSERT IGNORE INTO fe_config (empresa, fe_sw_nom, fe_sw_id, fe_sw_pin, fe_sw_amb, fe_sw_amb_nom,
                              fe_cert_ruta, fe_cert_pwdpri, fe_mail_user, fe_espera_firma,
                              fe_espera_dian, fe_espera_mail, fe_sw_url)
SELECT 11, fe_sw_nom, fe_sw_id, fe_sw_pin, fe_sw_amb, fe_sw_amb_nom,
       CONCAT(@demo_carpeta, '/firma_demo_viajes.p12'), fe_cert_pwdpri,
       'reservas@rutasdelcaribe.com.co', fe_espera_firma, fe_espera_dian, fe_espera_mail, fe_sw_url
  FROM fe_config
 WHERE empresa = 1;

INSERT IGNORE INTO fe_autoridad_software (nit, sw_id, sw_pin)
SELECT e.nit, f.fe_sw_id, f.fe_sw_pin
  FROM empresas e
  JOIN fe_config f ON f.empresa = e.cod
 WHERE e.cod = 11;

-- The invoices' records, named as the program names them ("fv", the NIT in
-- ten digits, "000", the year's last two digits, the id in eight hexadecimal
-- digits), built, signed, accepted and delivered.
INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom, img_nom, pdf_nom, fe_cufe,
                           fe_xml_ok, fe_firma_ok, fe_zip_ok, fe_dian_ok, fe_qr_ok, fe_pdf_ok,
                           fe_mail_ok, fe_final, fe_dato_firmado, fe_dato_zip, fe_dian_trackid,
                           fe_dian_resp_envio, fe_dian_resp_consulta)
SELECT 11, d.anio, d.id, CONCAT(d.nom, '.xml'), CONCAT(d.nom, '.gif'), CONCAT(d.nom, '.pdf'),
       SHA2(CONCAT('AV', d.num, d.anio), 384), 1, 1, 1, 1, 1, 1, 1, 'true', 1, 1,
       CONCAT('b7c1d2e3-viajes-', d.num),
       '<SendBillSyncResponse><IsValid>true</IsValid></SendBillSyncResponse>',
       '<GetStatusZipResponse><StatusCode>00</StatusCode><StatusDescription>Procesado Correctamente.</StatusDescription></GetStatusZipResponse>'
  FROM (SELECT anio, id, num, CONCAT('fv0901511203000', RIGHT(anio, 2), LPAD(HEX(id), 8, '0')) nom
          FROM (SELECT YEAR(CURDATE()) - 1 anio, 9711 id, '5001' num
                UNION ALL SELECT YEAR(CURDATE()), 9712, '5002') v) d
 WHERE NOT EXISTS (SELECT 1 FROM movinv_cab_fe x WHERE x.cab_ano = d.anio AND x.cab_id = d.id);

UPDATE movinv_cab_fe f
  JOIN empresas e ON e.cod = f.empresa
  JOIN (SELECT YEAR(CURDATE()) - 1 anio, 9711 id, '5001' num,
               MAKEDATE(YEAR(CURDATE()) - 1, 1) + INTERVAL 11 MONTH + INTERVAL 9 DAY fecha
        UNION ALL SELECT YEAR(CURDATE()), 9712, '5002', DATE_FORMAT(CURDATE(), '%Y-%m-01')) d
    ON d.anio = f.cab_ano AND d.id = f.cab_id
   SET f.fe_app_response = demo_respuesta_aplicacion(d.num, f.fe_cufe, d.fecha, '10:05:00',
                                                     e.rsocial, e.nit)
 WHERE f.empresa = 11 AND f.fe_final = 'true' AND IFNULL(f.fe_app_response, '') = '';
DROP FUNCTION demo_respuesta_aplicacion;
