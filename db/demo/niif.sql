-- The demo company's NIIF books and a fiscal adjustment: company 2, the NIIF
-- company linked to the demo company (its PCGA books), with the same chart of
-- the current year (sales of other products carried to a NIIF account of its
-- own) and the ledger voucher types, so "Importar Transacciones PCGA" of the
-- voucher list can be shown; and an adjustment of the receivable 130505 for
-- the fiscal reconciliation.
INSERT IGNORE INTO empresas
  (cod, tipo_ctb, emp_pcga, tipo, nit, dv, clasenit, rsocial, direccion, telefono, fax,
   departamento, municipio, email, web, reg_mercantil, resp_iva, reg_iva, agente_ret, granc,
   autoret, resp_ica, bod, suc, cen, zon, tipoconex, actividad1, emp_color, crea_usuario,
   crea_fecha)
SELECT 2, 'NIIF', 1, tipo, nit, dv, clasenit, CONCAT(rsocial, ' - NIIF'), direccion, telefono,
       fax, departamento, municipio, email, web, reg_mercantil, resp_iva, reg_iva, agente_ret,
       granc, autoret, resp_ica, bod, suc, cen, zon, tipoconex, actividad1, emp_color, 'demo',
       NOW()
  FROM empresas WHERE cod = 1;

INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                     puc_ter, puc_cen, puc_doc, puc_bp, puc_tipo_banco, puc_por, puc_tipo_caja,
                     puc_tipo_bancorec, puc_tipo_inv, puc_tipo_cxc, puc_tipo_cxp, puc_tipo_fpago)
SELECT 2, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru, puc_ter, puc_cen, puc_doc,
       puc_bp, puc_tipo_banco, puc_por, puc_tipo_caja, puc_tipo_bancorec, puc_tipo_inv,
       puc_tipo_cxc, puc_tipo_cxp, puc_tipo_fpago
  FROM mae_puc WHERE empresa = 1 AND puc_ano = YEAR(CURDATE());
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru)
VALUES (2, YEAR(CURDATE()), RPAD('413596', 20, '0'), RPAD('1122', 20, '0'),
        'VENTA DE OTROS PRODUCTOS NIIF', 'Aux', 'Cre', 'GyP');
UPDATE mae_puc SET puc_ctbnalniif = '413596'
 WHERE empresa = 1 AND puc_ano = YEAR(CURDATE()) AND puc_cod = RPAD('413595', 20, '0');

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla,
                              com_prox, com_plantilla)
SELECT 2, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla, 1, com_plantilla
  FROM mae_comprobantes WHERE empresa = 1 AND com_ctb = 1;

INSERT INTO movctb_cab_fiscal (empresa, fis_ano, fis_cta, fis_comenta, fis_valor)
VALUES (1, YEAR(CURDATE()), '130505', 'PROVISIÓN DE CARTERA NO DEDUCIBLE', -125000);
