-- The electronic support documents of a voucher type's accounts-payable
-- vouchers (records of origin 'tes', sp_fe_genxmlds) dated in a range, across
-- the years the range spans, ordered by date and number, with the columns of
-- sp_fe_lista_cab: the voucher's id, type and number in place of the
-- header's, its seller as the third party. A tax id 0 and an empty number
-- select all; the state as sp_fe_lista_cab's. Dates "yyyy/mm/dd".
CREATE OR REPLACE PROCEDURE sp_fe_listadsop(IN p_empresa BIGINT, IN p_desde VARCHAR(10),
                                            IN p_hasta VARCHAR(10), IN p_tipo VARCHAR(5),
                                            IN p_num VARCHAR(18), IN p_nit BIGINT UNSIGNED,
                                            IN p_estado VARCHAR(1))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT teskalf_fecha(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT teskalf_fecha(p_hasta, '%Y/%m/%d');
  DECLARE v_sql LONGTEXT DEFAULT '';
  DECLARE v_col TEXT DEFAULT CONCAT(
    'SELECT c.id AS cab_id, f.id, c.mov_tipo AS cab_tip, c.mov_num AS cab_num,',
    ' DATE_FORMAT(c.mov_fec, ''%Y/%m/%d'') AS cab_fec, f.cab_ano,',
    ' IFNULL(r.TER_NIT, c.mov_ter_id) AS TER_NIT, IFNULL(r.TER_NOMBRE, '''') AS TER_NOMBRE,',
    ' IFNULL(m.mun_nombre, '''') AS mun_nombre, IFNULL(r.TER_EMAIL, '''') AS TER_EMAIL, f.img_nom,',
    ' f.fe_xml_ok, f.fe_firma_ok, f.fe_dian_ok, f.fe_qr_ok, f.fe_pdf_ok, f.fe_mail_ok,',
    ' f.fe_dian_trackid, f.fe_dian_resp_consulta, f.fe_final, f.fe_dian_resp_envio,',
    ' c.crea_usuario, '''' AS tsuc_cod, f.fe_dato_firmado, f.fe_dato_zip');
  DECLARE v_donde TEXT DEFAULT CONCAT(
    ' LEFT JOIN mae_terceros r ON r.TER_NIT = c.mov_ter_id',
    ' LEFT JOIN ref_municipios m ON m.mun_departamento = r.TER_DEPTO AND m.mun_codigo = r.TER_MUNI',
    ' WHERE f.fe_origen = ''tes'' AND c.empresa = @fe_emp AND c.mov_tipo = @fe_tip',
    ' AND c.mov_fec BETWEEN @fe_desde AND @fe_hasta AND (@fe_nit = 0 OR c.mov_ter_id = @fe_nit)',
    ' AND (@fe_num = '''' OR c.mov_num = @fe_num)',
    ' AND (@fe_est = ''T'' OR (@fe_est = ''D'' AND f.fe_dian_ok = 0)',
    ' OR (@fe_est = ''M'' AND f.fe_dian_ok = 1 AND f.fe_mail_ok = 0)',
    ' OR (@fe_est = ''Q'' AND f.fe_dian_ok = 1 AND (f.fe_qr_ok = 0 OR f.fe_pdf_ok = 0)))');
  IF v_desde IS NULL OR v_hasta IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de consulta inválida';
  END IF;
  IF p_estado IS NULL OR CAST(p_estado AS BINARY) NOT IN ('T', 'D', 'M', 'Q') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Estado de consulta desconocido';
  END IF;
  SET @fe_emp = p_empresa, @fe_desde = v_desde, @fe_hasta = v_hasta, @fe_tip = IFNULL(p_tipo, ''),
      @fe_num = IFNULL(p_num, ''), @fe_nit = IFNULL(p_nit, 0), @fe_est = p_estado;
  FOR t IN (SELECT SUBSTRING(table_name, 12) AS anio FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_name REGEXP '^movctb_cab_[0-9]{4}$'
               AND CAST(SUBSTRING(table_name, 12) AS UNSIGNED) BETWEEN YEAR(v_desde) AND YEAR(v_hasta)
             ORDER BY 1) DO
    SET v_sql = CONCAT(v_sql, IF(v_sql = '', '', ' UNION ALL '), v_col,
                       ' FROM movinv_cab_fe f JOIN movctb_cab_', t.anio,
                       ' c ON c.id = f.cab_id AND f.cab_ano = ', t.anio, v_donde);
  END FOR;
  IF v_sql = '' THEN
    -- No year of the range has tables: no rows, with the columns all the same.
    SET v_sql = CONCAT(v_col, ' FROM movinv_cab_fe f JOIN movctb_cab_tpl c ON FALSE', v_donde);
  END IF;
  EXECUTE IMMEDIATE CONCAT('SELECT * FROM (', v_sql, ') x ORDER BY cab_fec, cab_num, id');
END;
