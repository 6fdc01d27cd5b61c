-- The sterilisation centre (company 13, kind "Quorvantis", the trade whose
-- inventory desk shows the kit form) gets the demo company's warehouses,
-- voucher types, branches and product classes, and its lot, serial and kit
-- products (stock_lotes.sql) with their entry and kit K-001, so its kits can
-- be filled from their lots from the menus. Everything is copied from the
-- demo company's rows.
BEGIN NOT ATOMIC
FOR t IN (SELECT 'mae_bodegas' AS tabla, '' AS condicion
          UNION ALL SELECT 'mae_comprobantes', '' UNION ALL SELECT 'mae_sucursales', ''
          UNION ALL SELECT 'mae_prod_fam', '' UNION ALL SELECT 'mae_prod_gru', ''
          UNION ALL SELECT 'mae_prod_sub', ''
          UNION ALL SELECT 'mae_productos', ' AND art_codigo LIKE ''LS-%'''
          UNION ALL SELECT 'mae_productos_mp', ' AND mp_codigo = ''LS-010'''
          UNION ALL SELECT 'movinv_kit', ' AND codkit = ''LS-010''') DO
  SET @quorvantis_sql = (
    SELECT CONCAT('INSERT IGNORE INTO ', t.tabla, ' (empresa, ',
                  GROUP_CONCAT(CONCAT('`', column_name, '`') ORDER BY ordinal_position),
                  ') SELECT 13, ',
                  GROUP_CONCAT(CONCAT('`', column_name, '`') ORDER BY ordinal_position),
                  ' FROM ', t.tabla, ' WHERE empresa = 1', t.condicion)
      FROM information_schema.columns
     WHERE table_schema = DATABASE() AND table_name = t.tabla AND column_name <> 'empresa'
       AND extra NOT LIKE '%auto_increment%');
  EXECUTE IMMEDIATE @quorvantis_sql;
END FOR;
END;

-- The entry of the lot and serial products, its lines, lots and serials.
SET @q_anio = YEAR(CURDATE());
SET @q_sql = CONCAT('SELECT MAX(cab_id) INTO @q_origen FROM movinv_cab_', @q_anio,
                    ' WHERE empresa = 1 AND cab_comenta = ''DOTACIÓN POR LOTES Y SERIES''');
EXECUTE IMMEDIATE @q_sql;
SET @q_sql = CONCAT(
  'INSERT INTO movinv_cab_', @q_anio,
  ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_comenta,',
  '  crea_usuario, crea_fecha)',
  ' SELECT 13, cab_tip, ''1'', cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_comenta,',
  '  crea_usuario, crea_fecha FROM movinv_cab_', @q_anio, ' WHERE cab_id = ?');
EXECUTE IMMEDIATE @q_sql USING @q_origen;
SET @q_cab = LAST_INSERT_ID();
SET @q_sql = CONCAT(
  'INSERT INTO movinv_det_', @q_anio,
  ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total)',
  ' SELECT ?, det_cod, det_bod, det_cantidad, det_cosuni, det_total FROM movinv_det_', @q_anio,
  ' WHERE cab_id = ? ORDER BY det_id');
EXECUTE IMMEDIATE @q_sql USING @q_cab, @q_origen;
-- Each lot and serial goes to the copied line of its product.
SET @q_sql = CONCAT(
  'INSERT INTO movinv_lot_', @q_anio,
  ' (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, lot_cantidad)',
  ' SELECT ?, n.det_id, l.lot_lote, l.lot_fecprod, l.lot_fecven, l.lot_cantidad',
  '   FROM movinv_lot_', @q_anio, ' l JOIN movinv_det_', @q_anio, ' o ON o.det_id = l.det_id',
  '   JOIN movinv_det_', @q_anio, ' n ON n.cab_id = ? AND n.det_cod = o.det_cod',
  '  WHERE o.cab_id = ? ORDER BY l.lot_id');
EXECUTE IMMEDIATE @q_sql USING @q_cab, @q_cab, @q_origen;
SET @q_sql = CONCAT(
  'INSERT INTO movinv_ser_', @q_anio,
  ' (cab_id, det_id, ser_serie, ser_marca, ser_color, ser_anof, ser_anom)',
  ' SELECT ?, n.det_id, s.ser_serie, s.ser_marca, s.ser_color, s.ser_anof, s.ser_anom',
  '   FROM movinv_ser_', @q_anio, ' s JOIN movinv_det_', @q_anio, ' o ON o.det_id = s.det_id',
  '   JOIN movinv_det_', @q_anio, ' n ON n.cab_id = ? AND n.det_cod = o.det_cod',
  '  WHERE o.cab_id = ? ORDER BY s.ser_id');
EXECUTE IMMEDIATE @q_sql USING @q_cab, @q_cab, @q_origen;
