-- The demo register's sales: its own voucher type FP, an invoice (its sales
-- leave the stock), numbered by its counter and printed on the register's
-- 80 mm roll (the ticket's sections, which the invoice's layout would place
-- under other titles), and the month's first sale,
-- a bottle of water paid with the gift voucher P-0001, which is therefore
-- redeemed: the voucher dialog refuses it.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_ctb, com_controla,
                                     com_prox, com_plantillaf)
VALUES (1, 'FP', 'FACTURA PUNTO DE VENTA', 1, 1, 1, 2, 'COMFACPOS.KWX');
UPDATE mae_comprobantes SET com_plantillaf = 'COMFACPOS.KWX'
 WHERE empresa = 1 AND com_cod = 'FP' AND com_plantillaf = 'COMFAC';
-- The register's numbering resolution, which its ticket prints at its foot.
UPDATE mae_comprobantes
   SET com_fac_res = '18764000005555', com_fac_fec = 20190119, com_fac_ven = 20990119,
       com_fac_ini = 1, com_fac_fin = 99999
 WHERE empresa = 1 AND com_cod = 'FP' AND IFNULL(com_fac_res, '') = '';
UPDATE mae_cajapos SET caja_fac = 'FP' WHERE empresa = 1 AND id = 'CAJA01';

SET @pos_anio = YEAR(CURDATE());
SET @pos_fecha = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SET @pos_sql = CONCAT(
  'INSERT INTO movinv_cab_', @pos_anio,
  ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_cen, cab_zon,',
  '  cab_comenta, cab_token, crea_usuario, crea_fecha, modif_usuario, modif_fecha)',
  ' VALUES (1, ''FP'', ''1'', ?, ''07:45:00'', 222222222222, ''Activo'', ''BOGOT'', ''20'',',
  '  ''NORTE'', ''CAJA01'', ''demo-venta-pos-1'', ''demo'', NOW(), ''demo'', NOW())');
PREPARE pos_st FROM @pos_sql;
EXECUTE pos_st USING @pos_fecha;
DEALLOCATE PREPARE pos_st;
SET @pos_cab = LAST_INSERT_ID();
SET @pos_sql = CONCAT(
  'INSERT INTO movinv_det_', @pos_anio,
  ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_codiva, det_poriva,',
  '  det_inciva, det_comenta, det_inv)',
  ' VALUES (?, ''PV-002'', 1, -1, 900, -900, ''19'', 19, 1, ''AGUA SIN GAS 600 ML'', 1)');
PREPARE pos_st FROM @pos_sql;
EXECUTE pos_st USING @pos_cab;
DEALLOCATE PREPARE pos_st;
SET @pos_det = LAST_INSERT_ID();
-- Its sale values as a sale writes them: the price includes the VAT
-- (det_inciva = 1), the taxable base and the VAT apart.
SET @pos_sql = CONCAT(
  'INSERT INTO movinv_ven_', @pos_anio,
  ' (cab_id, det_id, ven_cod, ven_cantidad, ven_preuni, ven_valuni, ven_valuni_mon, ven_total,',
  '  ven_total_mon, ven_baseimp, ven_iva_val, ven_concepto)',
  ' VALUES (?, ?, ''PV-002'', 1, 1800, 1800, 1800, 1800, 1800, 1512.61, 287.39,',
  '  ''AGUA SIN GAS 600 ML'')');
PREPARE pos_st FROM @pos_sql;
EXECUTE pos_st USING @pos_cab, @pos_det;
DEALLOCATE PREPARE pos_st;
SET @pos_sql = CONCAT(
  'INSERT INTO movinv_fpg_', @pos_anio,
  ' (cab_id, fpg_fpago, fpg_puc, fpg_tipo, fpg_dias, fpg_valor, fpg_descr, fpg_fecchq)',
  ' VALUES (?, ''Contado'', ''110510'', ''Bono Reg'', 0, 1800, ''110510'', ?)');
PREPARE pos_st FROM @pos_sql;
EXECUTE pos_st USING @pos_cab, @pos_fecha;
DEALLOCATE PREPARE pos_st;
INSERT IGNORE INTO pos_bonos (empresa, bono_caja, bono_num, bono_tfac, bono_nfac, bono_ffac)
VALUES (1, 'CAJA01', 'P-0001', 'FP', '1', @pos_fecha);

-- Its accounting voucher of origin "pos": the voucher collected, the sale,
-- its VAT, and the water out of stock at its cost.
SET @pos_sql = CONCAT(
  'INSERT INTO movctb_cab_', @pos_anio,
  ' (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, mov_ter_id, mov_concepto,',
  '  crea_fecha, crea_usuario, modif_fecha, modif_usuario)',
  ' VALUES (1, ''pos'', ?, ''FP'', ''1'', ?, 222222222222, ''CAJA01'', NOW(), ''demo'', NOW(),',
  '  ''demo'')');
PREPARE pos_st FROM @pos_sql;
EXECUTE pos_st USING @pos_cab, @pos_fecha;
DEALLOCATE PREPARE pos_st;
SET @pos_mov = LAST_INSERT_ID();
SET @pos_sql = CONCAT(
  'INSERT INTO movctb_det_', @pos_anio,
  ' (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_tiplin, lmov_concepto, lmov_debito,',
  '  lmov_credito, lmov_orden, crea_fecha, crea_usuario, modif_fecha, modif_usuario)',
  ' SELECT ?, l.cta, 222222222222, ''BOGOT'', ''20'', l.tip, ''CAJA01'', l.deb, l.cre, l.ord,',
  '        NOW(), ''demo'', NOW(), ''demo''',
  '   FROM (SELECT ''110510'' cta, ''CXC'' tip, 1800 deb, 0 cre, 1 ord',
  '         UNION ALL SELECT ''413595'', ''ST'', 0, 1513, 2',
  '         UNION ALL SELECT ''240805'', ''IV'', 0, 287, 3',
  '         UNION ALL SELECT ''143505'', ''IN'', 0, 900, 4',
  '         UNION ALL SELECT ''613595'', ''CS'', 900, 0, 5) l ORDER BY l.ord');
PREPARE pos_st FROM @pos_sql;
EXECUTE pos_st USING @pos_mov;
DEALLOCATE PREPARE pos_st;
-- The payment line's bank data and the VAT line's base, as a sale writes them.
SET @pos_sql = CONCAT(
  'INSERT INTO movctb_bco_', @pos_anio,
  ' (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec, lbco_beneficiario)',
  ' SELECT mov_id, lmov_id, ''FP'', ''1'', ?, REPEAT('' '', 100) FROM movctb_det_', @pos_anio,
  ' WHERE mov_id = ? AND lmov_orden = 1');
PREPARE pos_st FROM @pos_sql;
EXECUTE pos_st USING @pos_fecha, @pos_mov;
DEALLOCATE PREPARE pos_st;
SET @pos_sql = CONCAT(
  'INSERT INTO movctb_bas_', @pos_anio, ' (mov_id, lmov_id, lbas_base, lbas_por)',
  ' SELECT mov_id, lmov_id, 1512.61, 19 FROM movctb_det_', @pos_anio,
  ' WHERE mov_id = ? AND lmov_orden = 3');
PREPARE pos_st FROM @pos_sql;
EXECUTE pos_st USING @pos_mov;
DEALLOCATE PREPARE pos_st;
