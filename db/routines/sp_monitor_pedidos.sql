-- The order monitor's lists of the company's customer orders (headers of its
-- com_pedc voucher types in movinv_cab_<p_anio>, not voided). An order's
-- delivery date is the one of its first delivery row, else its own date.
--   p_modo 'C': one row per customer with orders delivered between p_desde
--   and p_hasta ('yyyy/mm/dd'): tmp_nit, tmp_nomcli, by name.
--   p_modo 'P': one row per order delivered between the dates, of customer
--   p_nit (0: any); an order number given (p_numero) finds that order
--   whatever its delivery date. Columns tmp_id, tmp_tip, tmp_num, tmp_fec,
--   tmp_suc, tmp_estado_cab, tmp_estado_fab, tmp_fec_ent, tmp_hor_ent,
--   tmp_nit, tmp_nomcli, tmp_ent_emp, tmp_ent_nom, tmp_ent_dir, tmp_ent_tel,
--   tmp_ent_ciu, tmp_comenta, tmp_vendedor, tmp_trem, tmp_nrem, tmp_frem,
--   tmp_nfac; dates as 'yyyy/mm/dd'; by delivery date, then number.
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
  DECLARE v_sql TEXT;
  DECLARE v_pedidos TEXT;
  IF p_anio IS NULL OR p_anio < 1000 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  IF p_modo IS NULL OR p_modo NOT IN ('C', 'P') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Modo de consulta no válido';
  END IF;
  -- The orders and their delivery date, as both modes read them.
  SET v_pedidos = CONCAT(
    ' FROM movinv_cab_', p_anio, ' c',
    ' JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip AND t.com_pedc = 1',
    ' LEFT JOIN movinv_ent_', p_anio, ' e ON e.ent_id = (SELECT MIN(x.ent_id) FROM movinv_ent_',
    p_anio, ' x WHERE x.cab_id = c.cab_id)',
    ' LEFT JOIN vterceros cli ON cli.TER_NIT = c.cab_nit',
    ' WHERE c.empresa = ? AND c.cab_estado <> ''Anulado''');
  IF p_modo = 'C' THEN
    SET v_sql = CONCAT(
      'SELECT c.cab_nit AS tmp_nit, MIN(IFNULL(cli.TER_NOMBRE, '''')) AS tmp_nomcli', v_pedidos,
      ' AND IFNULL(NULLIF(e.ena_fec, ''''), DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'')) BETWEEN ? AND ?',
      ' GROUP BY c.cab_nit ORDER BY tmp_nomcli, c.cab_nit');
    PREPARE s FROM v_sql;
    EXECUTE s USING p_empresa, v_desde, v_hasta;
  ELSE
    SET v_sql = CONCAT(
      'SELECT c.cab_id AS tmp_id, c.cab_tip AS tmp_tip, c.cab_num AS tmp_num,',
      ' DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'') AS tmp_fec, c.cab_suc AS tmp_suc,',
      ' c.cab_estado AS tmp_estado_cab, c.cab_estado_fab AS tmp_estado_fab,',
      ' IFNULL(NULLIF(e.ena_fec, ''''), DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'')) AS tmp_fec_ent,',
      ' IFNULL(e.ena_hor, '''') AS tmp_hor_ent, c.cab_nit AS tmp_nit,',
      ' IFNULL(cli.TER_NOMBRE, '''') AS tmp_nomcli, IFNULL(e.ena_emp, '''') AS tmp_ent_emp,',
      ' IFNULL(e.ena_nom, '''') AS tmp_ent_nom, IFNULL(e.ena_dir, '''') AS tmp_ent_dir,',
      ' IFNULL(e.ena_tel, '''') AS tmp_ent_tel, IFNULL(e.ena_ciu, '''') AS tmp_ent_ciu,',
      ' IFNULL(c.cab_comenta, '''') AS tmp_comenta,',
      ' IFNULL((SELECT v.TER_NOMBRE FROM vterceros v WHERE v.TER_NIT = c.cab_ven AND c.cab_ven <> 0',
      '  LIMIT 1), '''') AS tmp_vendedor,',
      ' c.cab_ctrl_doc AS tmp_trem, c.cab_ctrl_num AS tmp_nrem,',
      ' IFNULL(DATE_FORMAT(c.cab_ctrl_ven, ''%Y/%m/%d''), '''') AS tmp_frem,',
      ' c.cab_num_fac AS tmp_nfac', v_pedidos,
      ' AND (? = 0 OR c.cab_nit = ?)',
      ' AND IF(? <> '''', c.cab_num = ?,',
      '        IFNULL(NULLIF(e.ena_fec, ''''), DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'')) BETWEEN ? AND ?)',
      ' ORDER BY tmp_fec_ent, c.cab_num, c.cab_id');
    PREPARE s FROM v_sql;
    EXECUTE s USING p_empresa, p_nit, p_nit, v_numero, v_numero, v_desde, v_hasta;
  END IF;
  DEALLOCATE PREPARE s;
END;
