-- A physical count of the main warehouse, taken today and not yet adjusted,
-- and the adjustment voucher types the count form offers: a person opens it
-- from the inventory desk, recalculates and generates the adjustments.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_inv,
                              com_inv_tip_doc, com_inv_tip_inf, com_plantillaf)
VALUES (1, 'AJE', 'AJUSTE DE INVENTARIO POR SOBRANTE', 1, 1, 1, 'Entrada', 'na', 'COMINV'),
       (1, 'AJS', 'AJUSTE DE INVENTARIO POR FALTANTE', 1, 1, 1, 'Salida', 'na', 'COMINV');

INSERT IGNORE INTO movinv_cab_fis (cab_id, empresa, fis_fecha, fis_comenta)
VALUES (9601, 1, CURDATE(), 'CONTEO DE CIERRE - ASEO Y CAFETERÍA');

INSERT IGNORE INTO movinv_det_fis (det_id, cab_id, fis_codigo, fis_bod, fis_saldo, fis_c1, fis_c2,
                                   fis_c3, fis_c4, fis_diferencia, fis_coldif, fis_concepto)
VALUES (96011, 9601, 'AS-001', 1, 40, 42, 0, 0, 0, 2, 1, ''),
       (96012, 9601, 'AS-002', 1, 25, 24, 23, 0, 0, -2, 2, 'ENVASE ROTO'),
       (96013, 9601, 'AS-003', 1, 18, 18, 0, 0, 0, 0, 1, ''),
       (96014, 9601, 'CF-001', 1, 30, 31, 0, 0, 0, 1, 1, '');
