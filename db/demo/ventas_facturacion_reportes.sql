-- Invoices of the demo company for the invoicing reports ("Reportes de
-- Ventas"), on the first of this month in branch BOGOT: FV 990000002 paid in
-- cash and by card, FV 990000003 on credit with a discount and consumption
-- tax, a credit note NC 3 returning part of the first and a voided invoice
-- FV 990000004, each with its accounting voucher, whose lines carry the
-- kinds the invoice summaries add (ST, DS, IV, IC, RF, CXC). Written once
-- with the rest of the demo; the counters go past the numbers used here.
SET @vfr_anio = YEAR(CURDATE());
SET @vfr_fecha = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SET @vfr_sql = CONCAT(
  'INSERT INTO movinv_cab_', @vfr_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_cen,',
  ' cab_zon, cab_ven, crea_usuario, crea_fecha) VALUES',
  ' (9431, 1, ''FV'', ''990000002'', ?, ''08:05:00'', 860512347, ''Activo'', ''BOGOT'', ''20'',',
  '  ''SUR'', 1020456789, ''demo'', NOW()),',
  ' (9432, 1, ''FV'', ''990000003'', ?, ''15:40:00'', 900321457, ''Activo'', ''BOGOT'', ''20'',',
  '  ''NORTE'', 80234561, ''demo'', NOW()),',
  ' (9433, 1, ''NC'', ''3'', ?, ''17:20:00'', 860512347, ''Activo'', ''BOGOT'', ''20'',',
  '  ''SUR'', 1020456789, ''demo'', NOW()),',
  ' (9434, 1, ''FV'', ''990000004'', ?, ''18:00:00'', 830114562, ''Anulado'', ''BOGOT'', ''20'',',
  '  ''SUR'', 1020456789, ''demo'', NOW())');
PREPARE vfr_st FROM @vfr_sql;
EXECUTE vfr_st USING @vfr_fecha, @vfr_fecha, @vfr_fecha, @vfr_fecha;
DEALLOCATE PREPARE vfr_st;

SET @vfr_sql = CONCAT(
  'INSERT INTO movinv_det_', @vfr_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_poriva,',
  ' det_porico, det_codiva, det_inciva) VALUES',
  ' (9431, 9431, ''PA-001'', 1, -5, 16500, -82500, 19, 0, ''19'', 0),',
  ' (9432, 9431, ''AS-001'', 1, -2, 8500, -17000, 19, 0, ''19'', 0),',
  ' (9433, 9432, ''CF-001'', 1, -3, 14800, -44400, 5, 8, ''5'', 0),',
  ' (9434, 9432, ''AS-002'', 1, -2, 5200, -10400, 0, 0, '''', 0),',
  ' (9435, 9433, ''AS-001'', 1, 1, 8500, 8500, 19, 0, ''19'', 0),',
  ' (9436, 9434, ''PA-001'', 1, -1, 16500, -16500, 19, 0, ''19'', 0)');
PREPARE vfr_st FROM @vfr_sql;
EXECUTE vfr_st;
DEALLOCATE PREPARE vfr_st;

SET @vfr_sql = CONCAT(
  'INSERT INTO movinv_ven_', @vfr_anio,
  ' (ven_id, cab_id, det_id, ven_cod, ven_cantidad, ven_preuni, ven_valuni, ven_total,',
  ' ven_desc_val, ven_baseimp, ven_iva_val) VALUES',
  ' (9431, 9431, 9431, ''PA-001'', 5, 23900, 23900, 119500, 0, 119500, 22705),',
  ' (9432, 9431, 9432, ''AS-001'', 2, 12900, 12900, 25800, 0, 25800, 4902),',
  ' (9433, 9432, 9433, ''CF-001'', 3, 21500, 21500, 64500, 6450, 58050, 2902.50),',
  ' (9434, 9432, 9434, ''AS-002'', 2, 7900, 7900, 15800, 0, 15800, 0),',
  ' (9435, 9433, 9435, ''AS-001'', 1, 12900, 12900, 12900, 0, 12900, 2451),',
  ' (9436, 9434, 9436, ''PA-001'', 1, 23900, 23900, 23900, 0, 23900, 4541)');
PREPARE vfr_st FROM @vfr_sql;
EXECUTE vfr_st;
DEALLOCATE PREPARE vfr_st;

-- The payment rows: cash and card for the first, credit for the second,
-- cash for the voided one. The credit note has none, as the sales return
-- writes it: what it returns comes off the receivable its voucher credits.
SET @vfr_sql = CONCAT(
  'INSERT INTO movinv_fpg_', @vfr_anio,
  ' (cab_id, fpg_fpago, fpg_puc, fpg_tipo, fpg_dias, fpg_valor) VALUES',
  ' (9431, ''Contado'', ''110505'', ''Efectivo'', 0, 100000),',
  ' (9431, ''Contado'', ''111005'', ''Tarjeta'', 0, 72907),',
  ' (9432, ''Credito'', ''130505'', ''Crédito'', 30, 81322.50),',
  ' (9434, ''Contado'', ''110505'', ''Efectivo'', 0, 28441)');
PREPARE vfr_st FROM @vfr_sql;
EXECUTE vfr_st;
DEALLOCATE PREPARE vfr_st;

SET @vfr_sql = CONCAT(
  'INSERT INTO movctb_cab_', @vfr_anio,
  ' (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, mov_estado,',
  ' mov_ter_id, crea_fecha, crea_usuario) VALUES',
  ' (9431, 1, ''ven'', 9431, ''FV'', ''990000002'', ?, ''Activo'', 860512347, NOW(), ''demo''),',
  ' (9432, 1, ''ven'', 9432, ''FV'', ''990000003'', ?, ''Activo'', 900321457, NOW(), ''demo''),',
  ' (9433, 1, ''dvc'', 9433, ''NC'', ''3'', ?, ''Activo'', 860512347, NOW(), ''demo''),',
  ' (9434, 1, ''ven'', 9434, ''FV'', ''990000004'', ?, ''Anulado'', 830114562, NOW(), ''demo'')');
PREPARE vfr_st FROM @vfr_sql;
EXECUTE vfr_st USING @vfr_fecha, @vfr_fecha, @vfr_fecha, @vfr_fecha;
DEALLOCATE PREPARE vfr_st;

SET @vfr_sql = CONCAT(
  'INSERT INTO movctb_det_', @vfr_anio,
  ' (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_concepto, lmov_debito, lmov_credito,',
  ' lmov_tiplin, lmov_orden, crea_usuario) VALUES',
  ' (9431, ''130505'', 860512347, ''BOGOT'', ''20'', ''FACTURA FV 990000002'', 172907, 0, ''CXC'', 1, ''demo''),',
  ' (9431, ''413595'', 860512347, ''BOGOT'', ''20'', ''FACTURA FV 990000002'', 0, 145300, ''ST'', 2, ''demo''),',
  ' (9431, ''240805'', 860512347, ''BOGOT'', ''20'', ''FACTURA FV 990000002'', 0, 27607, ''IV'', 3, ''demo''),',
  ' (9432, ''130505'', 900321457, ''BOGOT'', ''20'', ''FACTURA FV 990000003'', 81322.50, 0, ''CXC'', 1, ''demo''),',
  ' (9432, ''413595'', 900321457, ''BOGOT'', ''20'', ''FACTURA FV 990000003'', 0, 80300, ''ST'', 2, ''demo''),',
  ' (9432, ''417505'', 900321457, ''BOGOT'', ''20'', ''FACTURA FV 990000003'', 6450, 0, ''DS'', 3, ''demo''),',
  ' (9432, ''240805'', 900321457, ''BOGOT'', ''20'', ''FACTURA FV 990000003'', 0, 2902.50, ''IV'', 4, ''demo''),',
  ' (9432, ''249505'', 900321457, ''BOGOT'', ''20'', ''FACTURA FV 990000003'', 0, 4644, ''IC'', 5, ''demo''),',
  ' (9432, ''135515'', 900321457, ''BOGOT'', ''20'', ''FACTURA FV 990000003'', 74, 0, ''RF'', 6, ''demo''),',
  ' (9433, ''130505'', 860512347, ''BOGOT'', ''20'', ''NOTA NC 3'', 0, 15351, ''CXC'', 1, ''demo''),',
  ' (9433, ''417505'', 860512347, ''BOGOT'', ''20'', ''NOTA NC 3'', 12900, 0, ''ST'', 2, ''demo''),',
  ' (9433, ''240805'', 860512347, ''BOGOT'', ''20'', ''NOTA NC 3'', 2451, 0, ''IV'', 3, ''demo''),',
  ' (9434, ''130505'', 830114562, ''BOGOT'', ''20'', ''FACTURA FV 990000004'', 28441, 0, ''CXC'', 1, ''demo''),',
  ' (9434, ''413595'', 830114562, ''BOGOT'', ''20'', ''FACTURA FV 990000004'', 0, 23900, ''ST'', 2, ''demo''),',
  ' (9434, ''240805'', 830114562, ''BOGOT'', ''20'', ''FACTURA FV 990000004'', 0, 4541, ''IV'', 3, ''demo'')');
PREPARE vfr_st FROM @vfr_sql;
EXECUTE vfr_st;
DEALLOCATE PREPARE vfr_st;

UPDATE mae_comprobantes SET com_prox = GREATEST(com_prox, 990000005)
 WHERE empresa = 1 AND com_cod = 'FV';
UPDATE mae_comprobantes SET com_prox = GREATEST(com_prox, 4) WHERE empresa = 1 AND com_cod = 'NC';
