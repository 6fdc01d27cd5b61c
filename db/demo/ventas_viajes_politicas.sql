-- The travel agency's corporate customer buys under price policies (company
-- 11): cash at list price, or credit with an initial surcharge of 2 % and
-- 1.5 % for each 30 days financed, which the travel note asks for beside the
-- customer ("Política de Precios", "Dias") and raises the list price by. The
-- hotel night carries its barcode, so a scanned voucher brings the product.
INSERT INTO mae_polprec (pol_cod, pol_nombre, pol_fpago, pol_rec_ini, pol_rec_fin)
SELECT 'CORPORATIVO', p.nombre, p.fpago, p.ini, p.fin
  FROM (SELECT 'CONTADO CORPORATIVO' nombre, 'CONTADO' fpago, 0 ini, 0 fin
        UNION ALL SELECT 'CRÉDITO CORPORATIVO', 'CREDITO 30 DIAS', 2, 1.5) p
 WHERE NOT EXISTS (SELECT 1 FROM mae_polprec x WHERE x.pol_cod = 'CORPORATIVO');

INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL,
                                 TER_DEPTO, TER_MUNI, TER_EMAIL, TER_RESPONSABLE_IVA,
                                 TER_LPRECIO, ter_usa_pol, ter_cod_pol, TER_REGIMEN)
VALUES (900555333, 4, '31', 'VIAJES CORPORATIVOS DEL NORTE S.A.S.', 'CALLE 100 No. 19-54',
        '6016303030', '11', '001', 'viajes@corporativosnorte.com.co', 1, 1, 1, 'CORPORATIVO',
        'C');

UPDATE mae_productos SET art_barras = '7707123450019'
 WHERE empresa = 11 AND art_codigo = 'HT-CTG' AND art_barras = '';
