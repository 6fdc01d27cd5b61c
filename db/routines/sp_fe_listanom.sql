-- The electronic payroll documents of the company dated in a range: one
-- record per document of an employee (and each of its adjustments) of any
-- settlement, a fortnight's or a month's electronic document, the employee
-- as its third party, with the columns of sp_fe_listafe. The number is the
-- document's as the authority knows it, the type's prefix before the stored
-- consecutive (NE4); the number filter is the consecutive the desk's
-- number box takes.
-- Tax id 0 and an empty number select all; the state letter as sp_fe_listafe's.
CREATE OR REPLACE PROCEDURE sp_fe_listanom(IN p_empresa BIGINT, IN p_desde VARCHAR(10),
                                           IN p_hasta VARCHAR(10), IN p_num VARCHAR(18),
                                           IN p_nit BIGINT UNSIGNED, IN p_estado VARCHAR(1))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT teskalf_fecha(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT teskalf_fecha(p_hasta, '%Y/%m/%d');
  DECLARE v_num VARCHAR(18) DEFAULT IFNULL(p_num, '');
  DECLARE v_nit BIGINT UNSIGNED DEFAULT IFNULL(p_nit, 0);
  IF v_desde IS NULL OR v_hasta IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de consulta inválida';
  END IF;
  IF p_estado IS NULL OR CAST(p_estado AS BINARY) NOT IN ('T', 'D', 'M', 'Q') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Estado de consulta desconocido';
  END IF;
  SELECT c.cab_id, f.id, f.fe_tip AS cab_tip, CONCAT(IFNULL(t.com_fac_pref, ''), f.fe_num) AS cab_num,
         DATE_FORMAT(c.cab_fecha, '%Y/%m/%d') AS cab_fec, f.cab_ano, f.fe_nit AS TER_NIT,
         IFNULL(r.TER_NOMBRE, '') AS TER_NOMBRE, IFNULL(m.mun_nombre, '') AS mun_nombre,
         IFNULL(r.TER_EMAIL, '') AS TER_EMAIL, f.img_nom, f.fe_xml_ok, f.fe_firma_ok, f.fe_dian_ok,
         f.fe_qr_ok, f.fe_pdf_ok, f.fe_mail_ok, f.fe_dian_trackid, f.fe_dian_resp_consulta,
         f.fe_final, f.fe_dian_resp_envio, c.crea_usuario, '' AS tsuc_cod, f.fe_dato_firmado,
         f.fe_dato_zip
    FROM movinv_cab_fe f
    JOIN nom_liqempl_cab c ON c.cab_id = f.cab_id AND c.cab_ano = f.cab_ano
    LEFT JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = f.fe_tip
    LEFT JOIN mae_terceros r ON r.TER_NIT = f.fe_nit
    LEFT JOIN ref_municipios m ON m.mun_departamento = r.TER_DEPTO AND m.mun_codigo = r.TER_MUNI
   WHERE f.fe_origen = 'nom' AND c.empresa = p_empresa
     AND c.cab_fecha BETWEEN v_desde AND v_hasta AND (v_nit = 0 OR f.fe_nit = v_nit)
     AND (v_num = '' OR f.fe_num = v_num)
     AND (p_estado = 'T' OR (p_estado = 'D' AND f.fe_dian_ok = 0)
          OR (p_estado = 'M' AND f.fe_dian_ok = 1 AND f.fe_mail_ok = 0)
          OR (p_estado = 'Q' AND f.fe_dian_ok = 1 AND (f.fe_qr_ok = 0 OR f.fe_pdf_ok = 0)))
   ORDER BY cab_fec, cab_num, f.id;
END;
