-- Goods a supplier left on consignment: a consignment warehouse, two entries
-- into it on January 1 (detergent and coffee), the voucher type they came in
-- with and the issue type that legalises them into the main warehouse.
INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes, consigna,
                                crea_usuario, crea_fecha)
VALUES (1, 9, 'CONSIGNACIÓN DE PROVEEDORES', 1, 1, 1, 'demo', NOW());

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_inv,
                                     com_inv_tip_doc, com_inv_tip_inf, com_plantillaf)
VALUES (1, 'EC', 'ENTRADA EN CONSIGNACIÓN', 1, 3, 1, 'Entrada', 'na', 'COMINV'),
       (1, 'LC', 'LEGALIZACIÓN CONSIGNACIÓN', 1, 1, 1, 'Salida', 'na', 'COMINV');

SET @leg_anio = YEAR(CURDATE());
SET @leg_sql = CONCAT(
  'INSERT INTO movinv_cab_', @leg_anio,
  ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_comenta,',
  '  crea_usuario, crea_fecha)',
  ' VALUES (1, ''EC'', ?, MAKEDATE(?, 1), ''09:00:00'', 0, ''Activo'', ''BOGOT'',',
  '         ''MERCANCÍA EN CONSIGNACIÓN'', ''demo'', NOW())');
PREPARE leg_cab FROM @leg_sql;
SET @leg_sql = CONCAT(
  'INSERT INTO movinv_det_', @leg_anio,
  ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_codiva, det_poriva)',
  ' VALUES (?, ?, 9, ?, ?, ?, ?, ?)');
PREPARE leg_det FROM @leg_sql;
SET @leg_num = '1';
EXECUTE leg_cab USING @leg_num, @leg_anio;
SET @leg_id = LAST_INSERT_ID(), @leg_cod = 'AS-001', @leg_cant = 20, @leg_cos = 8500,
    @leg_tot = 170000, @leg_iva = '19', @leg_por = 19;
EXECUTE leg_det USING @leg_id, @leg_cod, @leg_cant, @leg_cos, @leg_tot, @leg_iva, @leg_por;
SET @leg_num = '2';
EXECUTE leg_cab USING @leg_num, @leg_anio;
SET @leg_id = LAST_INSERT_ID(), @leg_cod = 'CF-001', @leg_cant = 10, @leg_cos = 14800,
    @leg_tot = 148000, @leg_iva = '5', @leg_por = 5;
EXECUTE leg_det USING @leg_id, @leg_cod, @leg_cant, @leg_cos, @leg_tot, @leg_iva, @leg_por;
DEALLOCATE PREPARE leg_cab;
DEALLOCATE PREPARE leg_det;
