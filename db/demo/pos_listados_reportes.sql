-- TeskalPOS's master listings on the demo company: a cleaning kit the company
-- assembles from three of its products (a manufactured product, so that
-- "Productos Fabricados" lists it with its components), and the first
-- consignment entry (movimientos_consignacion.sql, 20 units of detergent)
-- partly legalised, 8 units by LC 1, so that "Legalizacion bodegas
-- provisionales" shows it beside the provisional warehouse's cloths,
-- legalised whole (stock_reportes.sql). Written once with the demo.
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub,
                                  art_iva, art_tipoprod, art_controlex, art_costo, art_pre_vta1)
VALUES (1, 'FB-010', 'KIT DE ASEO HOGAR', 'ASEO', 'CONS', 'NAL', '19', 'PF', 1, 19500, 32900);

INSERT IGNORE INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad)
VALUES (1, 'FB-010', 0, 'AS-001', 1), (1, 'FB-010', 0, 'AS-002', 2),
       (1, 'FB-010', 0, 'AS-004', 1);

SET @lst_anio = YEAR(CURDATE());
SET @lst_sql = CONCAT(
  'UPDATE movinv_det_', @lst_anio, ' d JOIN movinv_cab_', @lst_anio,
  ' c ON c.cab_id = d.cab_id',
  ' SET d.det_com_leg = ''LC'', d.det_num_leg = ''1'', d.det_cantidad_leg = 8',
  ' WHERE c.empresa = 1 AND c.cab_tip = ''EC'' AND c.cab_num = ''1''');
PREPARE lst_leg FROM @lst_sql;
EXECUTE lst_leg;
DEALLOCATE PREPARE lst_leg;
