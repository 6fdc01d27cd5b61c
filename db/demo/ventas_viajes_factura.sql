-- The travel agency's invoices (company 11, kind "zaraveva"): the air ticket
-- is sold on behalf of its airline (a principal is chosen for its lines),
-- and a delivery note of this month for a customer of the demo waits to be
-- invoiced: two tickets and two hotel nights, with its delivery data. From
-- "Ventas", a new invoice of this company opens the travel invoice, whose
-- "Legalizar" offers that note.
UPDATE mae_productos SET art_ing_ter = 1 WHERE empresa = 11 AND art_codigo = 'TK-NAL';
INSERT IGNORE INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdev, puc_inv, puc_cos)
VALUES (11, 'VIA', 'SERVICIOS DE VIAJE', '413595', '417505', '', '');
UPDATE mae_productos SET art_fam = 'VIA' WHERE empresa = 11 AND art_codigo = 'HT-CTG';
-- What the agency sells for its airlines is theirs, not its income: the
-- national ticket, the international package's fare and the airport tax are of
-- a family whose sales, returns and discounts go to the liability 281505
-- "Valores recibidos para terceros" (ventas_viajes_devolucion_asientos.sql),
-- which the invoice posts them to (the principal a line names plays no part
-- in the voucher). The agency's own income is its fee, its hotel nights and
-- the tickets it sells as its own.
INSERT IGNORE INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdev, puc_vdes, puc_inv,
                                 puc_cos)
VALUES (11, 'TER', 'INGRESOS RECIBIDOS PARA TERCEROS', '281505', '281505', '281505', '', '');
UPDATE mae_productos SET art_fam = 'TER'
 WHERE empresa = 11 AND art_codigo IN ('TK-NAL', 'TF-INT', 'TS-AER')
   AND TRIM(art_fam) IN ('', 'VIA');
-- The international ticket is invoiced on the agency's accounts, its
-- discounts on the returns' account.
UPDATE mae_productos SET art_fam = 'VIA'
 WHERE empresa = 11 AND art_codigo = 'TK-INT' AND TRIM(art_fam) = '';
UPDATE mae_prod_fam SET puc_vdes = '417505'
 WHERE empresa = 11 AND cod = 'VIA' AND TRIM(IFNULL(puc_vdes, '')) = '';

SET @viaf_anio = YEAR(CURDATE());
SET @viaf_fecha = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SET @viaf_entrega = DATE_FORMAT(CURDATE(), '%Y/%m/01');
EXECUTE IMMEDIATE CONCAT(
  'INSERT IGNORE INTO movinv_cab_', @viaf_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_cen,',
  ' cab_zon, cab_ven, crea_usuario, crea_fecha) VALUES',
  ' (9721, 11, ''RV'', ''1'', ?, ''08:30:00'', 900321457, ''Activo'', ''CTG'', ''20'', ''CARIB'',',
  ' 80234561, ''demo'', NOW())') USING @viaf_fecha;
EXECUTE IMMEDIATE CONCAT(
  'INSERT IGNORE INTO movinv_det_', @viaf_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_poriva,',
  ' det_codiva, det_inciva, det_comenta, det_mandante) VALUES',
  ' (9721, 9721, ''TK-NAL'', 1, -2, 0, 0, 0, '''', 0, ''BOGOTÁ - CARTAGENA, 2 PASAJEROS'', 900444111),',
  ' (9722, 9721, ''HT-CTG'', 1, -2, 0, 0, 19, ''19'', 0, ''HABITACIÓN DOBLE, 2 NOCHES'', 0)');
EXECUTE IMMEDIATE CONCAT(
  'INSERT IGNORE INTO movinv_ven_', @viaf_anio,
  ' (ven_id, cab_id, det_id, ven_cod, ven_cantidad, ven_preuni, ven_valuni, ven_total,',
  ' ven_desc_val, ven_baseimp, ven_iva_val) VALUES',
  ' (9721, 9721, 9721, ''TK-NAL'', 2, 450000, 450000, 900000, 0, 900000, 0),',
  ' (9722, 9721, 9722, ''HT-CTG'', 2, 380000, 380000, 760000, 0, 760000, 144400)');
EXECUTE IMMEDIATE CONCAT(
  'INSERT INTO movinv_ent_', @viaf_anio,
  ' (cab_id, ena_nom, ena_dir, ena_tel, ena_ciu, ena_fec, ena_com)',
  ' SELECT 9721, ''MARTA ROJAS'', ''CRA 13 No. 63-40'', ''6012101010'', ''BOGOTÁ'', ?,',
  ' ''ENTREGAR VOUCHERS EN RECEPCIÓN'' FROM DUAL WHERE NOT EXISTS',
  ' (SELECT 1 FROM movinv_ent_', @viaf_anio, ' WHERE cab_id = 9721)') USING @viaf_entrega;
