-- What the demo register sells over the counter: snacks and drinks of the
-- coffee family, priced with their VAT in (a till's shelf price), each with
-- its barcode and, for the soda, the barcode of its six-pack too; and the
-- stock they arrived with this year in the register's warehouse 1.
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, art_gru,
                                  art_sub, art_iva, art_inc_iva, art_controlex, art_costo,
                                  art_pre_vta1, art_tope_desc)
VALUES (1, 'PV-001', 'GASEOSA COLA 400 ML', '7702000000018', 'CAFE', 'CONS', 'NAL', '19', 1, 1,
        1500, 2500, 10),
       (1, 'PV-002', 'AGUA SIN GAS 600 ML', '7702000000025', 'CAFE', 'CONS', 'NAL', '19', 1, 1,
        900, 1800, 10),
       (1, 'PV-003', 'GALLETAS DE SAL X 6', '7702000000032', 'CAFE', 'CONS', 'NAL', '19', 1, 1,
        700, 1200, 10),
       (1, 'PV-004', 'CHOCOLATINA 30 G', '7702000000049', 'CAFE', 'CONS', 'IMP', '19', 1, 1, 1100,
        2000, 10);
INSERT IGNORE INTO mae_prod_bar (empresa, bar_cod, bar_bar) VALUES (1, 'PV-001', '7702000000117');

-- Their entry into the warehouse, numbered after the opening stock's.
SET @pos_anio = YEAR(CURDATE());
SET @pos_sql = CONCAT(
  'INSERT INTO movinv_cab_', @pos_anio,
  ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_comenta,',
  '  crea_usuario, crea_fecha)',
  ' SELECT 1, ''EA'', CAST(IFNULL(MAX(CAST(cab_num AS UNSIGNED)), 0) + 1 AS CHAR),',
  '        MAKEDATE(?, 1), ''08:30:00'', 0, ''Activo'', ''BOGOT'', ''MERCANCÍA DE LA CAJA'',',
  '        ''demo'', NOW() FROM movinv_cab_', @pos_anio, ' WHERE empresa = 1 AND cab_tip = ''EA''');
PREPARE pos_st FROM @pos_sql;
EXECUTE pos_st USING @pos_anio;
DEALLOCATE PREPARE pos_st;
SET @pos_entrada = LAST_INSERT_ID();
SET @pos_sql = CONCAT(
  'INSERT INTO movinv_det_', @pos_anio,
  ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total)',
  ' SELECT ?, art_codigo, 1, 120, art_costo, 120 * art_costo FROM mae_productos',
  '  WHERE empresa = 1 AND art_codigo LIKE ''PV-%'' ORDER BY art_codigo');
PREPARE pos_st FROM @pos_sql;
EXECUTE pos_st USING @pos_entrada;
DEALLOCATE PREPARE pos_st;

-- The families' sales discounts, which a discount at the till posts to.
UPDATE mae_prod_fam SET puc_vdes = '417505' WHERE empresa = 1 AND puc_vdes = '';
