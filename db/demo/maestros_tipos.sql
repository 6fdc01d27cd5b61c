-- Voucher types of the demo company as each of its forms expects them, with
-- their print templates: accounting vouchers numbered by their type, the
-- electronic sales invoice on a test numbering resolution, the cash receipt
-- and the bank deposit of the treasury, and the inventory and sales
-- documents. The electronic invoice is signed with the demo's own test
-- certificate (db/demo/firma_demo.p12) and sent to the authority's stand-in
-- in its test environment.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla,
                              com_prox, com_rdc, com_cng, com_cde, com_plantilla, com_plantillaf)
VALUES (1, 'AP', 'COMPROBANTE DE APERTURA', 1, 'S', 1, 1, 0, 0, 0, 'COMCTB', ''),
       (1, 'CG', 'COMPROBANTE GENERAL', 1, 'M', 1, 1, 0, 0, 0, 'COMCTB', ''),
       (1, 'CE', 'COMPROBANTE DE EGRESO', 1, 'M', 1, 1, 0, 0, 1, 'COMCTB', 'COMTESCE.KWX'),
       (1, 'RC', 'RECIBO DE CAJA', 1, 'M', 1, 1, 1, 0, 0, 'COMCTB', 'COMTES'),
       (1, 'CN', 'CONSIGNACIÓN BANCARIA', 1, 'M', 1, 1, 0, 1, 0, 'COMCTB', 'COMTES');

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_inv, com_odcp,
                              com_cot, com_pedc, com_rem, com_not, com_fac_tiponot,
                              com_inv_tip_doc, com_plantillaf)
VALUES (1, 'EA', 'ENTRADA DE ALMACÉN', 1, 1, 1, 0, 0, 0, 0, 0, '', 'Entrada', 'COMINV'),
       (1, 'SA', 'SALIDA DE ALMACÉN', 1, 1, 1, 0, 0, 0, 0, 0, '', 'Salida', 'COMINV'),
       (1, 'OC', 'ORDEN DE COMPRA', 1, 1, 0, 1, 0, 0, 0, 0, '', '', 'COMINV'),
       (1, 'CT', 'COTIZACIÓN', 1, 1, 0, 0, 1, 0, 0, 0, '', '', 'COMFACCOT'),
       (1, 'PD', 'PEDIDO DE CLIENTE', 1, 1, 0, 0, 0, 1, 0, 0, '', '', 'COMFACPED'),
       (1, 'RM', 'REMISIÓN DE MERCANCÍA', 1, 1, 0, 0, 0, 0, 1, 0, '', '', 'COMFACREM'),
       (1, 'NC', 'NOTA CRÉDITO', 1, 1, 0, 0, 0, 0, 0, 1, 'C', '', 'COMFAC');

-- The electronic invoice: DIAN test resolution, prefix SETP, its range and
-- technical key; the counter starts at the range's first number.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, com_prox,
                              com_fac_desc, com_fac_res, com_fac_pref, com_fac_fec, com_fac_ven,
                              com_fac_ini, com_fac_fin, com_fe_cltec, com_plantillaf)
VALUES (1, 'FV', 'FACTURA ELECTRÓNICA DE VENTA', 1, 1, 990000000, 1, '18760000001', 'SETP',
        20190119, 20990119, 990000000, 995000000, 'fc8eac422eba16e22ffd8c6f94b3f40a6e38162c',
        'COMFAC');

-- The branch invoices with FV; the cost centre, zone and seller a capture starts with.
UPDATE mae_sucursales SET suc_fac = 'FV', centro = '20', zona = 'NORTE', vendedor = 80234561,
                          lp = 1, bodega = 1
 WHERE empresa = 1 AND cod = 'BOGOT';

-- The authority's stand-in in its test environment (2), the software's id and
-- PIN, the demo's signing certificate and the mailbox invoices go out from.
-- The signing wait is the most the invoices wait for the signer, in
-- milliseconds, and the number of times a sales return looks for its ZIP,
-- one check after the other: enough for the signer to finish in either.
INSERT IGNORE INTO fe_config (empresa, fe_sw_nom, fe_sw_id, fe_sw_pin, fe_sw_amb, fe_sw_amb_nom,
                       fe_cert_ruta, fe_cert_pwdpri, fe_mail_user, fe_espera_firma,
                       fe_espera_dian, fe_espera_mail)
VALUES (1, 'TESKAL', '56f2ae4e-9812-4fad-9255-08fcfcd5ccb0', '12345', '2', '2',
        CONCAT(@demo_carpeta, '/firma_demo.p12'), 'demo-firma',
        'facturacion@andinasuministros.com.co', 50000000, 20000, 20000);
