-- The electronic records of the invoicing reports' invoices FV 990000002 and
-- FV 990000003 (ventas_facturacion_reportes.sql): numbered in the
-- authority's range, in force and of an electronic type, so sent and
-- accepted the day they were issued, as every such invoice of a company that
-- invoices electronically is. Each record as the save leaves an accepted and
-- delivered invoice: its files named as the program names them, its CUFE the
-- one its XML states (sp_fe_totales), the authority's answers and its
-- application response, which a credit note on the invoice refers to.
SET @fer_anio = YEAR(CURDATE());

DROP PROCEDURE IF EXISTS demo_fe_aceptada;
CREATE PROCEDURE demo_fe_aceptada(IN p_cab_id INT UNSIGNED, IN p_hora CHAR(8))
BEGIN
  DECLARE v_cufe, v_numfac VARCHAR(96);
  DECLARE v_nombre VARCHAR(40);
  CALL sp_fe_totales(@fer_anio, p_cab_id, NULL);
  SELECT cufe, numfac INTO v_cufe, v_numfac FROM tt_fe_cab;
  DROP TEMPORARY TABLE tt_fe_cab, tt_fe_lineas, tt_fe_impuestos;
  SET v_nombre = CONCAT('fv0901458732000', RIGHT(@fer_anio, 2), LPAD(HEX(p_cab_id), 8, '0'));
  INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom, img_nom, pdf_nom, fe_cufe,
                             fe_xml_ok, fe_firma_ok, fe_zip_ok, fe_dian_ok, fe_qr_ok, fe_pdf_ok,
                             fe_mail_ok, fe_final, fe_dato_firmado, fe_dato_zip, fe_dian_trackid,
                             fe_dian_resp_envio, fe_dian_resp_consulta)
  VALUES (1, @fer_anio, p_cab_id, CONCAT(v_nombre, '.xml'), CONCAT(v_nombre, '.gif'),
          CONCAT(v_nombre, '.pdf'), v_cufe, 1, 1, 1, 1, 1, 1, 1, 'true', 1, 1,
          CONCAT('a1b2c3d4-demo-', p_cab_id),
          '<SendBillSyncResponse><IsValid>true</IsValid></SendBillSyncResponse>',
          '<GetStatusZipResponse><StatusCode>00</StatusCode><StatusDescription>Procesado Correctamente.</StatusDescription></GetStatusZipResponse>');
  UPDATE movinv_cab_fe f
    JOIN empresas e ON e.cod = f.empresa
     SET f.fe_app_response = demo_respuesta_aplicacion(v_numfac, v_cufe,
           DATE_FORMAT(CURDATE(), '%Y-%m-01'), p_hora, e.rsocial, e.nit)
   WHERE f.empresa = 1 AND f.cab_ano = @fer_anio AND f.cab_id = p_cab_id;
END;

CALL demo_fe_aceptada(9431, '08:15:00');
CALL demo_fe_aceptada(9432, '15:50:00');
DROP PROCEDURE demo_fe_aceptada;
