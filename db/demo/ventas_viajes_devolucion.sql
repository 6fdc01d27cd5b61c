-- The travel agency's returns (company 11, kind "zaraveva"): the demo
-- company's chart of accounts, VAT codes and warehouse under its code, an
-- invoice type and its credit and debit note types, a family of travel
-- services with its sales-return account, an international ticket (its IATA
-- route kept as the lot) and an airport tax collected for the airline, and
-- two ticket invoices of a customer of the demo: one of December last year and
-- one of this month, each line with its principal and ticket stock. From
-- "Ventas", "Devoluciones de Clientes", a new note of this company opens the
-- travel note with both invoices to choose from.
CREATE TEMPORARY TABLE via_puc AS SELECT * FROM mae_puc WHERE empresa = 1;
UPDATE via_puc SET empresa = 11;
INSERT IGNORE INTO mae_puc
SELECT * FROM via_puc WHERE NOT EXISTS (SELECT 1 FROM mae_puc WHERE empresa = 11);
DROP TEMPORARY TABLE via_puc;
CREATE TEMPORARY TABLE via_iva AS SELECT * FROM mae_iva WHERE empresa = 1;
UPDATE via_iva SET empresa = 11;
INSERT IGNORE INTO mae_iva
SELECT * FROM via_iva WHERE NOT EXISTS (SELECT 1 FROM mae_iva WHERE empresa = 11);
DROP TEMPORARY TABLE via_iva;
INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre, crea_usuario, crea_fecha)
VALUES (11, 1, 'OFICINA PRINCIPAL', 'demo', NOW());

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, com_prox,
                                     com_fac_liqret, com_plantillaf)
VALUES (11, 'FV', 'FACTURA DE VENTA DE SERVICIOS TURÍSTICOS', 1, 1, 5003, 1, 'COMFAC');
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_not,
                                     com_fac_tiponot, com_plantillaf)
VALUES (11, 'NC', 'NOTA CRÉDITO AGENCIA', 1, 1, 1, 'C', 'COMFACNOTA.KWX'),
       (11, 'ND', 'NOTA DÉBITO AGENCIA', 1, 1, 1, 'D', 'COMFACNOTA.KWX');

INSERT IGNORE INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdev, puc_inv, puc_cos)
VALUES (11, 'VIA', 'SERVICIOS DE VIAJE', '413595', '417505', '', '');
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, art_controlex,
                                  art_lote, art_costo, art_pre_vta1)
VALUES (11, 'TK-VUE', 'TIQUETE AÉREO INTERNACIONAL', 'VIA', '19', 0, 1, 0, 1850000),
       (11, 'TS-AER', 'TASA AEROPORTUARIA', 'VIA', '', 0, 0, 0, 120000);
-- The delivery note's ticket package made the airport tax first: a travel
-- service all the same, with its accounts.
UPDATE mae_productos SET art_fam = 'VIA'
 WHERE empresa = 11 AND art_codigo = 'TS-AER' AND TRIM(art_fam) = '';
INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL,
                                 TER_DEPTO, TER_MUNI, TER_EMAIL, TER_RESPONSABLE_IVA,
                                 TER_REGIMEN)
VALUES (900444111, 1, '31', 'AEROLÍNEA DEL CARIBE S.A.', 'AV. EL DORADO No. 103-08', '6014140000',
        '11', '001', 'agencias@aerocaribe.com.co', 1, 'C');

-- The invoices, last year's and this month's, each in its year's tables.
-- Each line keeps its base as the invoice's save stores it: the line's value
-- before VAT, the airport tax's whole value as it bears none.
CALL sp_crear_tablas_anio(YEAR(CURDATE()) - 1);
SET @via_anio = YEAR(CURDATE());
SET @via_facturas = CONCAT(
  'INSERT INTO movinv_cab_ANIO (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit,',
  ' cab_nit_suc, cab_estado, cab_cen, cab_ven, crea_usuario, crea_fecha)',
  ' VALUES (ID, 11, ''FV'', ''NUM'', ?, ''10:00:00'', 900321457, 1, ''Activo'', ''20'',',
  ' 80234561, ''demo'', NOW());',
  'INSERT INTO movinv_det_ANIO (det_id, cab_id, det_cod, det_bod, det_cantidad, det_codiva,',
  ' det_poriva, det_inv, det_lot, det_mandante, det_stock_id, det_stock_iata, det_stock_serie,',
  ' det_stock_num) VALUES',
  ' (ID1, ID, ''TK-VUE'', 1, -2, ''19'', 19, 0, 1, 900444111, STOCK, ''76543210'', ''AV'', ''SERIE''),',
  ' (ID2, ID, ''TS-AER'', 1, -2, '''', 0, 0, 0, 900444111, 0, '''', '''', '''');',
  'INSERT INTO movinv_ven_ANIO (cab_id, det_id, ven_cod, ven_cantidad, ven_preuni, ven_valuni,',
  ' ven_total, ven_baseimp, ven_iva_val) VALUES',
  ' (ID, ID1, ''TK-VUE'', 2, 1850000, 1850000, 3700000, 3700000, 703000),',
  ' (ID, ID2, ''TS-AER'', 2, 120000, 120000, 240000, 240000, 0);',
  'INSERT INTO movinv_lot_ANIO (cab_id, det_id, lot_lote, lot_fecven, lot_cantidad) VALUES',
  ' (ID, ID1, ''BOG-MIA'', ? + INTERVAL 20 DAY, -1), (ID, ID1, ''MIA-BOG'', ? + INTERVAL 27 DAY, -1);',
  'INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, fac_fec, fac_cen,',
  ' fac_vendedor) VALUES (11, ANIO, ID, ''FV'', ''NUM'', ?, ''20'', 80234561)');
BEGIN NOT ATOMIC
  DECLARE v_i INT DEFAULT 0;
  DECLARE v_sql TEXT;
  DECLARE v_fecha DATE;
  WHILE v_i < 2 DO
    SET v_fecha = IF(v_i = 0, MAKEDATE(@via_anio - 1, 1) + INTERVAL 11 MONTH + INTERVAL 9 DAY,
                     DATE_FORMAT(CURDATE(), '%Y-%m-01'));
    SET @via_fecha = v_fecha;
    -- One statement at a time: a prepared statement holds one.
    SET v_sql = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(@via_facturas,
                  'ANIO', YEAR(v_fecha)), 'ID1', 9711 + 2 * v_i), 'ID2', 9712 + 2 * v_i),
                  'ID', 9711 + v_i), 'NUM', 5001 + v_i), 'STOCK', 20450001 + v_i),
                  'SERIE', 1000234 + v_i);
    EXECUTE IMMEDIATE SUBSTRING_INDEX(v_sql, ';', 1) USING @via_fecha;
    EXECUTE IMMEDIATE SUBSTRING_INDEX(SUBSTRING_INDEX(v_sql, ';', 2), ';', -1);
    EXECUTE IMMEDIATE SUBSTRING_INDEX(SUBSTRING_INDEX(v_sql, ';', 3), ';', -1);
    EXECUTE IMMEDIATE SUBSTRING_INDEX(SUBSTRING_INDEX(v_sql, ';', 4), ';', -1)
      USING @via_fecha, @via_fecha;
    EXECUTE IMMEDIATE SUBSTRING_INDEX(v_sql, ';', -1) USING @via_fecha;
    SET v_i = v_i + 1;
  END WHILE;
END;
UPDATE movinv_rel_facturas SET ffac = fac_fec WHERE ffac IS NULL;
