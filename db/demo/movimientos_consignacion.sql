-- Goods a supplier left on consignment: a consignment warehouse, two entries
-- into it on January 1 (detergent and coffee), the voucher type they came in
-- with and the issue type that legalises them into the main warehouse.
INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes, consigna,
                                crea_usuario, crea_fecha)
VALUES (1, 9, 'BODEGA CONSIGNACIÓN PROVEEDOR', 1, 1, 1, 'demo', NOW());

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_inv,
                                     com_inv_tip_doc, com_inv_tip_inf, com_plantillaf)
VALUES (1, 'EC', 'ENTRADA EN CONSIGNACIÓN', 1, 3, 1, 'Entrada', 'na', 'COMINV'),
       (1, 'LC', 'LEGALIZACIÓN CONSIGNACIÓN', 1, 1, 1, 'Salida', 'na', 'COMINV');

SET @leg_anio = YEAR(CURDATE());
SET @leg_sql = CONCAT(
  'INSERT INTO movinv_cab_', @leg_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc,',
  '  cab_comenta, crea_usuario, crea_fecha)',
  ' VALUES (9501, 1, ''EC'', ''1'', MAKEDATE(?, 1), ''09:00:00'', 0, ''Activo'', ''BOGOT'',',
  '         ''MERCANCÍA EN CONSIGNACIÓN'', ''demo'', NOW()),',
  '        (9502, 1, ''EC'', ''2'', MAKEDATE(?, 1), ''10:00:00'', 0, ''Activo'', ''BOGOT'',',
  '         ''MERCANCÍA EN CONSIGNACIÓN'', ''demo'', NOW())');
PREPARE leg_st FROM @leg_sql;
EXECUTE leg_st USING @leg_anio, @leg_anio;
DEALLOCATE PREPARE leg_st;
SET @leg_sql = CONCAT(
  'INSERT INTO movinv_det_', @leg_anio,
  ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_codiva, det_poriva)',
  ' VALUES (9501, ''AS-001'', 9, 20, 8500, 170000, ''19'', 19),',
  '        (9502, ''CF-001'', 9, 10, 14800, 148000, ''5'', 5)');
PREPARE leg_st FROM @leg_sql;
EXECUTE leg_st;
DEALLOCATE PREPARE leg_st;
