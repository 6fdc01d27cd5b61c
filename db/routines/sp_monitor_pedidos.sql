-- The order monitor's lists of the company's customer orders (headers of its
-- com_pedc voucher types in movinv_cab_<p_anio>, voided ones too: the form's
-- "Anulado" box shows or hides them). An order's
-- delivery date is the one of its first dated delivery row, else its own
-- date; the delivery data shown are those of that row, else of its first.
--   p_modo 'C': one row per customer with orders delivered between p_desde
--   and p_hasta ('yyyy/mm/dd'): tmp_nit, tmp_nomcli, by name.
--   p_modo 'P': one row per order delivered between the dates, of customer
--   p_nit (0: any); an order number given (p_numero) finds that order
--   whatever its delivery date. Columns tmp_id, tmp_tip, tmp_num, tmp_fec,
--   tmp_suc, tmp_estado_cab, tmp_estado_fab, tmp_fec_ent, tmp_hor_ent,
--   tmp_nit, tmp_nomcli, tmp_ent_emp, tmp_ent_nom, tmp_ent_dir, tmp_ent_tel,
--   tmp_ent_ciu, tmp_comenta, tmp_vendedor, tmp_trem, tmp_nrem, tmp_frem,
--   tmp_nfac; dates as 'yyyy/mm/dd'; by delivery date, then number.
-- The dates read as two branches, each on an index: the orders whose first
-- dated delivery row is in the range (by ena_fec), and the orders of the
-- range's own dates without a dated delivery row (by date). In mode 'P' both
-- are read from keys alone, the second's check as an outer join on the
-- (cab_id, ena_fec) key (written as NOT EXISTS the server scans that whole
-- key once), and give only the order's and the delivery row's ids; the wide
-- columns are read once afterwards, so the union's table stays two integers
-- wide instead of holding every column, the comment's text too.
-- A year without movement tables fails with the server's "no such table".
CREATE OR REPLACE PROCEDURE sp_monitor_pedidos(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                               IN p_modo CHAR(1), IN p_nit BIGINT UNSIGNED,
                                               IN p_desde VARCHAR(10), IN p_hasta VARCHAR(10),
                                               IN p_numero VARCHAR(18))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_numero VARCHAR(18) DEFAULT TRIM(IFNULL(p_numero, ''));
  DECLARE v_desde VARCHAR(10) DEFAULT IFNULL(p_desde, '');
  DECLARE v_hasta VARCHAR(10) DEFAULT IFNULL(p_hasta, '');
  DECLARE v_d1 DATE DEFAULT teskalf_fecha(v_desde, '%Y/%m/%d');
  DECLARE v_d2 DATE DEFAULT teskalf_fecha(v_hasta, '%Y/%m/%d');
  DECLARE v_cab VARCHAR(20);
  DECLARE v_ent VARCHAR(20);
  DECLARE v_primera TEXT;
  DECLARE v_fechada TEXT;
  DECLARE v_tipo TEXT;
  DECLARE v_nombres TEXT;
  DECLARE v_donde TEXT;
  DECLARE v_comun TEXT;
  DECLARE v_columnas TEXT;
  DECLARE v_sql TEXT;
  IF p_anio IS NULL OR p_anio < 1000 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  IF p_modo IS NULL OR p_modo NOT IN ('C', 'P') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Modo de consulta no válido';
  END IF;
  SET v_cab = CONCAT('movinv_cab_', p_anio), v_ent = CONCAT('movinv_ent_', p_anio);
  -- e is the order's first delivery row.
  SET v_primera = CONCAT(' NOT EXISTS (SELECT 1 FROM ', v_ent,
                         ' x WHERE x.cab_id = e.cab_id AND x.ena_id < e.ena_id)');
  SET v_fechada = CONCAT(' NOT EXISTS (SELECT 1 FROM ', v_ent,
                         ' x WHERE x.cab_id = e.cab_id AND x.ena_fec <> '''' AND x.ena_id < e.ena_id)');
  SET v_tipo =
    ' JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip AND t.com_pedc = 1';
  SET v_nombres = CONCAT(' LEFT JOIN mae_terceros cli ON cli.TER_NIT = c.cab_nit',
                         ' LEFT JOIN mae_terceros ven ON ven.TER_NIT = c.cab_ven AND c.cab_ven <> 0');
  SET v_donde =
    ' WHERE c.empresa = ? AND (? = 0 OR c.cab_nit = ?)';
  SET v_comun = CONCAT(v_tipo, v_nombres, v_donde);
  IF p_modo = 'C' THEN
    SET v_columnas = 'c.cab_nit AS tmp_nit, IFNULL(cli.TER_NOMBRE, '''') AS tmp_nomcli';
  ELSE
    SET v_columnas = CONCAT(
      'c.cab_id AS tmp_id, c.cab_tip AS tmp_tip, c.cab_num AS tmp_num,',
      ' DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'') AS tmp_fec, c.cab_suc AS tmp_suc,',
      ' c.cab_estado AS tmp_estado_cab, c.cab_estado_fab AS tmp_estado_fab,',
      ' IFNULL(NULLIF(e.ena_fec, ''''), DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'')) AS tmp_fec_ent,',
      ' IFNULL(e.ena_hor, '''') AS tmp_hor_ent, c.cab_nit AS tmp_nit,',
      ' IFNULL(cli.TER_NOMBRE, '''') AS tmp_nomcli, IFNULL(e.ena_emp, '''') AS tmp_ent_emp,',
      ' IFNULL(e.ena_nom, '''') AS tmp_ent_nom, IFNULL(e.ena_dir, '''') AS tmp_ent_dir,',
      ' IFNULL(e.ena_tel, '''') AS tmp_ent_tel, IFNULL(e.ena_ciu, '''') AS tmp_ent_ciu,',
      ' IFNULL(c.cab_comenta, '''') AS tmp_comenta, IFNULL(ven.TER_NOMBRE, '''') AS tmp_vendedor,',
      ' c.cab_ctrl_doc AS tmp_trem, c.cab_ctrl_num AS tmp_nrem,',
      ' IFNULL(DATE_FORMAT(c.cab_ctrl_ven, ''%Y/%m/%d''), '''') AS tmp_frem,',
      ' c.cab_num_fac AS tmp_nfac');
  END IF;

  IF p_modo = 'P' AND v_numero <> '' THEN
    SET v_sql = CONCAT('SELECT ', v_columnas, ' FROM ', v_cab, ' c LEFT JOIN ', v_ent,
                       ' e ON e.cab_id = c.cab_id AND', v_primera, v_comun,
                       ' AND c.cab_num = ? ORDER BY tmp_fec_ent, tmp_num, tmp_id');
    PREPARE s FROM v_sql;
    EXECUTE s USING p_empresa, p_nit, p_nit, v_numero;
  ELSEIF p_modo = 'P' THEN
    SET v_sql = CONCAT(
      'SELECT ', v_columnas, ' FROM (SELECT e.cab_id AS k_cab, e.ena_id AS k_ent FROM ', v_ent,
      ' e JOIN ', v_cab, ' c ON c.cab_id = e.cab_id', v_tipo, v_donde,
      ' AND e.ena_fec <> '''' AND e.ena_fec BETWEEN ? AND ? AND', v_fechada,
      ' UNION ALL SELECT c.cab_id, (SELECT MIN(x.ena_id) FROM ', v_ent,
      ' x WHERE x.cab_id = c.cab_id) FROM ', v_cab, ' c', v_tipo, ' LEFT JOIN ', v_ent,
      ' z ON z.cab_id = c.cab_id AND z.ena_fec <> ''''', v_donde,
      ' AND c.cab_fec BETWEEN ? AND ? AND z.cab_id IS NULL) k JOIN ', v_cab,
      ' c ON c.cab_id = k.k_cab LEFT JOIN ', v_ent, ' e ON e.ena_id = k.k_ent', v_nombres,
      ' ORDER BY tmp_fec_ent, tmp_num, tmp_id');
    PREPARE s FROM v_sql;
    EXECUTE s USING p_empresa, p_nit, p_nit, v_desde, v_hasta, p_empresa, p_nit, p_nit, v_d1, v_d2;
  ELSE
    SET v_sql = CONCAT(
      'SELECT ', v_columnas, ' FROM ', v_ent, ' e JOIN ', v_cab, ' c ON c.cab_id = e.cab_id',
      v_comun, ' AND e.ena_fec <> '''' AND e.ena_fec BETWEEN ? AND ? AND', v_fechada,
      ' UNION ALL SELECT ', v_columnas, ' FROM ', v_cab, ' c LEFT JOIN ', v_ent,
      ' e ON e.cab_id = c.cab_id AND', v_primera, v_comun,
      ' AND c.cab_fec BETWEEN ? AND ? AND NOT EXISTS (SELECT 1 FROM ', v_ent,
      ' z WHERE z.cab_id = c.cab_id AND z.ena_fec <> '''')');
    SET v_sql = CONCAT('SELECT tmp_nit, MIN(tmp_nomcli) AS tmp_nomcli FROM (', v_sql,
                       ') u GROUP BY tmp_nit ORDER BY tmp_nomcli, tmp_nit');
    PREPARE s FROM v_sql;
    EXECUTE s USING p_empresa, p_nit, p_nit, v_desde, v_hasta, p_empresa, p_nit, p_nit, v_d1, v_d2;
  END IF;
  DEALLOCATE PREPARE s;
END;
