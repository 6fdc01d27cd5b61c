-- What the outside programs read of an electronic record (movinv_cab_fe.id
-- p_id), in one row, so that they need not know the records' tables: the
-- record's files, code and answers; the company of the document it belongs
-- to (cab_empresa: a payroll record's settlement, a support document's
-- voucher of its year, any other the sales header of its year; NULL when
-- there is none); for a voucher, its type's technical key and numbering
-- resolution (con_tipo 1 with one, else 0 and NULL); for a sales document
-- or a support document, its type and number and the name and mail of its
-- customer or seller, to whom it is delivered; and the company p_empresa's sender and copy
-- addresses. No row when there is no such record. It runs with the caller's
-- rights, reading only what sessions read.
CREATE OR REPLACE PROCEDURE sp_fe_documento(IN p_empresa INT UNSIGNED, IN p_id INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ano SMALLINT UNSIGNED DEFAULT (SELECT cab_ano FROM movinv_cab_fe WHERE id = p_id);
  DECLARE v_origen VARCHAR(3) DEFAULT (SELECT fe_origen FROM movinv_cab_fe WHERE id = p_id);
  DECLARE v_tabla VARCHAR(20) DEFAULT NULL;
  DECLARE v_cabecera, v_joins TEXT DEFAULT '';
  IF v_origen = 'nom' THEN
    SET v_cabecera = 'n.empresa AS cab_empresa, NULL AS com_fe_cltec, NULL AS com_fac_pref, '
                     'NULL AS com_fac_ini, NULL AS com_fac_fin, NULL AS com_fac_fec, '
                     'NULL AS com_fac_ven, NULL AS cab_tip, NULL AS cab_num, '
                     'NULL AS TER_NOMBRE, NULL AS TER_EMAIL, 0 AS con_tipo',
        v_joins = ' LEFT JOIN nom_liqempl_cab n ON n.cab_id = f.cab_id';
  ELSE
    -- The year's header table, when the year has one (a year is a number).
    IF v_ano BETWEEN 1900 AND 9999 THEN
      SET v_tabla = CONCAT(IF(v_origen = 'tes', 'movctb_cab_', 'movinv_cab_'), v_ano);
      IF NOT EXISTS (SELECT 1 FROM information_schema.tables
                      WHERE table_schema = DATABASE() AND table_name = v_tabla) THEN
        SET v_tabla = NULL;
      END IF;
    END IF;
    IF v_tabla IS NULL THEN
      SET v_cabecera = 'NULL AS cab_empresa, NULL AS com_fe_cltec, NULL AS com_fac_pref, '
                       'NULL AS com_fac_ini, NULL AS com_fac_fin, NULL AS com_fac_fec, '
                       'NULL AS com_fac_ven, NULL AS cab_tip, NULL AS cab_num, '
                       'NULL AS TER_NOMBRE, NULL AS TER_EMAIL, 0 AS con_tipo';
    ELSEIF v_origen = 'tes' THEN
      SET v_cabecera = 'c.empresa AS cab_empresa, t.com_fe_cltec, t.com_fac_pref, '
                       't.com_fac_ini, t.com_fac_fin, t.com_fac_fec, t.com_fac_ven, '
                       'c.mov_tipo AS cab_tip, TRIM(c.mov_num) AS cab_num, m.TER_NOMBRE, '
                       'm.TER_EMAIL, t.com_cod IS NOT NULL AS con_tipo',
          v_joins = CONCAT(' LEFT JOIN ', v_tabla, ' c ON c.id = f.cab_id',
                           ' LEFT JOIN mae_comprobantes t ON t.empresa = c.empresa',
                           ' AND t.com_cod = c.mov_tipo',
                           ' LEFT JOIN mae_terceros m ON m.TER_NIT = c.mov_ter_id');
    ELSE
      SET v_cabecera = 'c.empresa AS cab_empresa, t.com_fe_cltec, t.com_fac_pref, '
                       't.com_fac_ini, t.com_fac_fin, t.com_fac_fec, t.com_fac_ven, '
                       'c.cab_tip, c.cab_num, m.TER_NOMBRE, m.TER_EMAIL, '
                       't.com_cod IS NOT NULL AS con_tipo',
          v_joins = CONCAT(' LEFT JOIN ', v_tabla, ' c ON c.cab_id = f.cab_id',
                           ' LEFT JOIN mae_comprobantes t ON t.empresa = c.empresa',
                           ' AND t.com_cod = c.cab_tip',
                           ' LEFT JOIN mae_terceros m ON m.TER_NIT = c.cab_nit');
    END IF;
  END IF;
  SET @fe_documento_sql = CONCAT(
    'SELECT f.id, f.empresa, f.cab_ano, f.cab_id, f.fe_origen, f.fe_cufe, f.fe_qr_txt, ',
    'IFNULL(f.fe_xml, '''') AS fe_xml, f.fe_xml_nom, f.img_nom, f.pdf_nom, ',
    'IFNULL(f.fe_xml_firmado, '''') AS fe_xml_firmado, ',
    'IFNULL(f.fe_app_response, '''') AS fe_app_response, ',
    'IFNULL(f.fe_contenedor, '''') AS fe_contenedor, ',
    'IFNULL(f.fe_dian_resp_envio, '''') AS fe_dian_resp_envio, ', v_cabecera,
    ', g.fe_mail_user, g.fe_mail_cop FROM movinv_cab_fe f', v_joins,
    ' LEFT JOIN fe_config g ON g.empresa = ? WHERE f.id = ?');
  PREPARE fe_documento FROM @fe_documento_sql;
  EXECUTE fe_documento USING p_empresa, p_id;
  DEALLOCATE PREPARE fe_documento;
END;

-- The company p_empresa as the authority's client names it: its tax id and
-- name. No row when there is no such company. With the caller's rights.
CREATE OR REPLACE PROCEDURE sp_fe_emisor(IN p_empresa INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
SELECT nit, nombre FROM vempresas WHERE cod = p_empresa;
