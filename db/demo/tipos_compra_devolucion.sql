-- The purchase return of the demo company: its voucher type (a supplier note
-- of the inventory desk's returns, numbered by the system), the account of
-- the VAT a purchase recovers, and a purchase of this month from the
-- stationery supplier with its accounting voucher, which withheld at source,
-- for a return to be made against. Written once with the rest of the demo.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_inv,
                              com_inv_compra, com_notp, com_inv_tip_doc, com_inv_tip_inf,
                              com_plantillaf)
VALUES (1, 'DC', 'DEVOLUCIONES EN COMPRAS', 1, 1, 1, 1, 1, 'Salida', 'Nit', 'COMFAC');
UPDATE mae_comprobantes SET com_prox = 2 WHERE empresa = 1 AND com_cod = 'CM' AND com_prox < 2;
UPDATE mae_iva SET puc_rec = '240810' WHERE empresa = 1 AND por > 0 AND puc_rec = '';

SET @dcm_anio = YEAR(CURDATE());
SET @dcm_fecha = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SET @dcm_sql = CONCAT(
  'INSERT IGNORE INTO movinv_cab_', @dcm_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_ctrl_doc,',
  '  cab_ctrl_num, cab_ctrl_ven, cab_suc, cab_comenta, crea_usuario, crea_fecha)',
  ' VALUES (9601, 1, ''CM'', ''1'', ?, ''09:00:00'', 830114562, ''Activo'', ''FV'', ''LA19-3304'',',
  '         ?, ''BOGOT'', ''Surtido de papelería y cafetería'', ''demo'', NOW())');
PREPARE dcm_st FROM @dcm_sql;
EXECUTE dcm_st USING @dcm_fecha, @dcm_fecha;
DEALLOCATE PREPARE dcm_st;
SET @dcm_sql = CONCAT(
  'INSERT IGNORE INTO movinv_det_', @dcm_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_codiva,',
  '  det_poriva, det_inv, crea_usuario, crea_fecha) VALUES',
  ' (9601, 9601, ''PA-001'', 1, 20, 9000, 180000, ''19'', 19, 1, ''demo'', NOW()),',
  ' (9602, 9601, ''CF-001'', 1, 10, 14800, 148000, ''5'', 5, 1, ''demo'', NOW())');
PREPARE dcm_st FROM @dcm_sql;
EXECUTE dcm_st;
DEALLOCATE PREPARE dcm_st;

-- Its voucher: the goods and the VAT to recover debited, the withholding at
-- source (2.5 %) and the payable credited.
SET @dcm_sql = CONCAT(
  'INSERT IGNORE INTO movctb_cab_', @dcm_anio,
  ' (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, mov_ter_id,',
  '  mov_concepto, crea_usuario, crea_fecha)',
  ' VALUES (9601, 1, ''cpr'', 9601, ''CM'', ''1'', ?, 830114562,',
  '         ''Surtido de papelería y cafetería'', ''demo'', NOW())');
PREPARE dcm_st FROM @dcm_sql;
EXECUTE dcm_st USING @dcm_fecha;
DEALLOCATE PREPARE dcm_st;
SET @dcm_sql = CONCAT(
  'INSERT IGNORE INTO movctb_det_', @dcm_anio,
  ' (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_tiplin, lmov_debito, lmov_credito,',
  '  lmov_orden, crea_usuario, crea_fecha) VALUES',
  ' (9601, 9601, ''143505'', 830114562, ''BOGOT'', ''ST'', 328000, 0, 1, ''demo'', NOW()),',
  ' (9602, 9601, ''240810'', 830114562, ''BOGOT'', ''IV'', 41600, 0, 2, ''demo'', NOW()),',
  ' (9603, 9601, ''236540'', 830114562, ''BOGOT'', ''RF'', 0, 8200, 3, ''demo'', NOW()),',
  ' (9604, 9601, ''220505'', 830114562, ''BOGOT'', ''CXP'', 0, 361400, 4, ''demo'', NOW())');
PREPARE dcm_st FROM @dcm_sql;
EXECUTE dcm_st;
DEALLOCATE PREPARE dcm_st;
