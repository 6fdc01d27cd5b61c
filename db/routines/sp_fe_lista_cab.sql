-- The electronic records of a voucher type's documents of the sales and
-- purchase headers (invoices, notes, support documents) and of its
-- accounts-payable vouchers (support documents, origin 'tes': the voucher's
-- id, type, number and third party in the header's columns) dated in a
-- range, across the years the range spans, ordered by date and number, with
-- the columns the electronic-documents desk reads. A tax id 0 and an empty number
-- or list select all; the state: 'T' all, 'D' not accepted by the authority,
-- 'M' accepted and not mailed, 'Q' accepted and without QR image or PDF; the
-- list: document numbers separated by commas. Dates "yyyy/mm/dd".
CREATE OR REPLACE PROCEDURE sp_fe_lista_cab(IN p_empresa BIGINT, IN p_desde VARCHAR(10),
                                            IN p_hasta VARCHAR(10), IN p_tipo VARCHAR(5),
                                            IN p_num VARCHAR(18), IN p_nit BIGINT UNSIGNED,
                                            IN p_estado VARCHAR(1), IN p_lista TEXT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT teskalf_fecha(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT teskalf_fecha(p_hasta, '%Y/%m/%d');
  DECLARE v_sql LONGTEXT DEFAULT '';
  DECLARE v_col TEXT DEFAULT CONCAT(
    'SELECT c.cab_id, f.id, c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'') AS cab_fec,',
    ' f.cab_ano, IFNULL(r.TER_NIT, c.cab_nit) AS TER_NIT, IFNULL(r.TER_NOMBRE, '''') AS TER_NOMBRE,',
    ' IFNULL(m.mun_nombre, '''') AS mun_nombre, IFNULL(r.TER_EMAIL, '''') AS TER_EMAIL, f.img_nom,',
    ' f.fe_xml_ok, f.fe_firma_ok, f.fe_dian_ok, f.fe_qr_ok, f.fe_pdf_ok, f.fe_mail_ok,',
    ' f.fe_dian_trackid, f.fe_dian_resp_consulta, f.fe_final, f.fe_dian_resp_envio,',
    ' c.crea_usuario, IF(c.cab_nit_suc = 0, '''', CAST(c.cab_nit_suc AS CHAR)) AS tsuc_cod,',
    ' f.fe_dato_firmado, f.fe_dato_zip');
  DECLARE v_donde TEXT DEFAULT CONCAT(
    ' LEFT JOIN mae_terceros r ON r.TER_NIT = c.cab_nit',
    ' LEFT JOIN ref_municipios m ON m.mun_departamento = r.TER_DEPTO AND m.mun_codigo = r.TER_MUNI',
    ' WHERE f.fe_origen = ''inv'' AND c.empresa = @fe_emp AND c.cab_tip = @fe_tip',
    ' AND c.cab_fec BETWEEN @fe_desde AND @fe_hasta AND (@fe_nit = 0 OR c.cab_nit = @fe_nit)',
    ' AND (@fe_num = '''' OR c.cab_num = @fe_num)',
    ' AND (@fe_lista = '''' OR FIND_IN_SET(c.cab_num, @fe_lista) > 0)',
    ' AND (@fe_est = ''T'' OR (@fe_est = ''D'' AND f.fe_dian_ok = 0)',
    ' OR (@fe_est = ''M'' AND f.fe_dian_ok = 1 AND f.fe_mail_ok = 0)',
    ' OR (@fe_est = ''Q'' AND f.fe_dian_ok = 1 AND (f.fe_qr_ok = 0 OR f.fe_pdf_ok = 0)))');
  DECLARE v_col_tes TEXT DEFAULT CONCAT(
    'SELECT c.id AS cab_id, f.id, c.mov_tipo AS cab_tip, c.mov_num AS cab_num,',
    ' DATE_FORMAT(c.mov_fec, ''%Y/%m/%d'') AS cab_fec, f.cab_ano,',
    ' IFNULL(r.TER_NIT, c.mov_ter_id) AS TER_NIT, IFNULL(r.TER_NOMBRE, '''') AS TER_NOMBRE,',
    ' IFNULL(m.mun_nombre, '''') AS mun_nombre, IFNULL(r.TER_EMAIL, '''') AS TER_EMAIL, f.img_nom,',
    ' f.fe_xml_ok, f.fe_firma_ok, f.fe_dian_ok, f.fe_qr_ok, f.fe_pdf_ok, f.fe_mail_ok,',
    ' f.fe_dian_trackid, f.fe_dian_resp_consulta, f.fe_final, f.fe_dian_resp_envio,',
    ' c.crea_usuario, '''' AS tsuc_cod, f.fe_dato_firmado, f.fe_dato_zip');
  DECLARE v_donde_tes TEXT DEFAULT CONCAT(
    ' LEFT JOIN mae_terceros r ON r.TER_NIT = c.mov_ter_id',
    ' LEFT JOIN ref_municipios m ON m.mun_departamento = r.TER_DEPTO AND m.mun_codigo = r.TER_MUNI',
    ' WHERE f.fe_origen = ''tes'' AND c.empresa = @fe_emp AND c.mov_tipo = @fe_tip',
    ' AND c.mov_fec BETWEEN @fe_desde AND @fe_hasta AND (@fe_nit = 0 OR c.mov_ter_id = @fe_nit)',
    ' AND (@fe_num = '''' OR c.mov_num = @fe_num)',
    ' AND (@fe_lista = '''' OR FIND_IN_SET(c.mov_num, @fe_lista) > 0)',
    ' AND (@fe_est = ''T'' OR (@fe_est = ''D'' AND f.fe_dian_ok = 0)',
    ' OR (@fe_est = ''M'' AND f.fe_dian_ok = 1 AND f.fe_mail_ok = 0)',
    ' OR (@fe_est = ''Q'' AND f.fe_dian_ok = 1 AND (f.fe_qr_ok = 0 OR f.fe_pdf_ok = 0)))');
  IF v_desde IS NULL OR v_hasta IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de consulta inválida';
  END IF;
  IF p_estado IS NULL OR CAST(p_estado AS BINARY) NOT IN ('T', 'D', 'M', 'Q') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Estado de consulta desconocido';
  END IF;
  IF IFNULL(p_lista, '') <> '' AND p_lista NOT REGEXP '^[0-9]+(,[0-9]+)*$' THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La lista externa debe tener números separados por comas';
  END IF;
  SET @fe_emp = p_empresa, @fe_desde = v_desde, @fe_hasta = v_hasta, @fe_tip = IFNULL(p_tipo, ''),
      @fe_num = IFNULL(p_num, ''), @fe_nit = IFNULL(p_nit, 0), @fe_est = p_estado,
      @fe_lista = IFNULL(p_lista, '');
  FOR t IN (SELECT SUBSTRING(table_name, 12) AS anio FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_name REGEXP '^movinv_cab_[0-9]{4}$'
               AND CAST(SUBSTRING(table_name, 12) AS UNSIGNED) BETWEEN YEAR(v_desde) AND YEAR(v_hasta)
             ORDER BY 1) DO
    SET v_sql = CONCAT(v_sql, IF(v_sql = '', '', ' UNION ALL '), v_col,
                       ' FROM movinv_cab_fe f JOIN movinv_cab_', t.anio,
                       ' c ON c.cab_id = f.cab_id AND f.cab_ano = ', t.anio, v_donde);
  END FOR;
  FOR t IN (SELECT SUBSTRING(table_name, 12) AS anio FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_name REGEXP '^movctb_cab_[0-9]{4}$'
               AND CAST(SUBSTRING(table_name, 12) AS UNSIGNED) BETWEEN YEAR(v_desde) AND YEAR(v_hasta)
             ORDER BY 1) DO
    SET v_sql = CONCAT(v_sql, IF(v_sql = '', '', ' UNION ALL '), v_col_tes,
                       ' FROM movinv_cab_fe f JOIN movctb_cab_', t.anio,
                       ' c ON c.id = f.cab_id AND f.cab_ano = ', t.anio, v_donde_tes);
  END FOR;
  IF v_sql = '' THEN
    -- No year of the range has tables: no rows, with the columns all the same.
    SET v_sql = CONCAT(v_col, ' FROM movinv_cab_fe f JOIN movinv_cab_tpl c ON FALSE', v_donde);
  END IF;
  EXECUTE IMMEDIATE CONCAT('SELECT * FROM (', v_sql, ') x ORDER BY cab_fec, cab_num, id');
END;
