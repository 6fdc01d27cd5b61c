-- The travel agency's invoices taken in from its own system (company 11),
-- after the agency's other demo files (its products and their family):
-- the voucher type "FE" the desk's imports post to, the chart of the current
-- year and the VAT rates as the demo company's, and the agency fee's income
-- family. From "Facturación Electrónica", "Herramientas" > "Configurar
-- Conexión SQL" keeps the agency's database and "Importar Facturas" >
-- "Origen XLS" takes a workbook of the agency's layout (docs/invoice_import.md).
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_fac,
                                     com_fe_cltec, com_fac_pref, com_fe_envio)
VALUES (11, 'FE', 'FACTURA ELECTRÓNICA AGENCIA', 1, 1, 1, 'demo-fe-agencia', 'FEAV', 1);
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                            puc_ter, puc_cen, puc_doc, puc_bp, puc_tipo_banco, puc_por,
                            puc_tipo_caja, puc_tipo_bancorec, puc_tipo_inv, puc_tipo_cxc,
                            puc_tipo_cxp, puc_tipo_fpago)
SELECT 11, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru, puc_ter, puc_cen,
       puc_doc, puc_bp, puc_tipo_banco, puc_por, puc_tipo_caja, puc_tipo_bancorec, puc_tipo_inv,
       puc_tipo_cxc, puc_tipo_cxp, puc_tipo_fpago
  FROM mae_puc WHERE empresa = 1 AND puc_ano = YEAR(CURDATE());
INSERT IGNORE INTO mae_iva (empresa, cod, nombre, por, puc_gen, puc_des, puc_dev)
SELECT 11, cod, nombre, por, puc_gen, puc_des, puc_dev FROM mae_iva WHERE empresa = 1;
INSERT IGNORE INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdev, puc_inv, puc_cos)
VALUES (11, 'VIA', 'SERVICIOS DE VIAJE', '413595', '417505', '', '');
UPDATE mae_productos SET art_fam = 'VIA' WHERE empresa = 11 AND art_codigo = 'FE-AGE';
