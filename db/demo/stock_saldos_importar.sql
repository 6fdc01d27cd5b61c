-- What the customers' inventory workbooks of db/demo/importar need
-- (docs/imports.md): the tables of the opening stocks' fixed years, 2015 for
-- the sterilisation centre (company 13) and 2016 for the demo company, their
-- voucher types (numbered past the opening voucher's fixed number 1), and
-- two plain supplies of the centre for its movements.
CALL sp_crear_tablas_anio(2015);
CALL sp_crear_tablas_anio(2016);

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_inv,
                              com_inv_tip_doc, com_plantillaf)
VALUES (13, 'SALIV', 'SALDO INICIAL DE INVENTARIOS', 1, 2, 1, 'Entrada', 'COMINV'),
       (1, 'SINV', 'SALDO INICIAL DE INVENTARIOS', 1, 2, 1, 'Entrada', 'COMINV');

INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, art_gru,
                           art_sub, art_iva, art_controlex, art_costo, art_pre_vta1, art_tope_desc)
SELECT 13, art_codigo, art_nombre, art_barras, art_fam, art_gru, art_sub, art_iva, art_controlex,
       art_costo, art_pre_vta1, art_tope_desc
  FROM mae_productos WHERE empresa = 1 AND art_codigo IN ('AS-001', 'AS-002');
