-- The travel agency's (company 11) electronic invoice type states the
-- numbering resolution the authority granted, its validity and range, as an
-- electronic invoice must (without them it is refused before it is made);
-- its manual invoice type carries its own. The agency's delivery notes are
-- taken back into stock through a return type of their own.
UPDATE mae_comprobantes
   SET com_fac_res = '18764000001234', com_fac_fec = 20240101, com_fac_ven = 20991231,
       com_fac_ini = 1, com_fac_fin = 100000
 WHERE empresa = 11 AND com_cod = 'FE' AND TRIM(com_fac_res) = '';
UPDATE mae_comprobantes
   SET com_fac_res = '18764000001235', com_fac_fec = 20240101, com_fac_ven = 20991231,
       com_fac_ini = 1, com_fac_fin = 100000
 WHERE empresa = 11 AND com_cod = 'FV' AND TRIM(com_fac_res) = '';
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_inv,
                                     com_rem_retorno, com_inv_tip_doc, com_plantillaf)
VALUES (11, 'DR', 'DEVOLUCIÓN DE REMISIÓN AGENCIA', 1, 1, 1, 1, 'Entrada', 'COMINV');
-- The agency invoices electronically: its electronic type is the one its
-- branch invoices with and, by name, the first the invoice capture offers to
-- a user of no branch; it prints with the electronic invoice's template. Its
-- paper type (by "talonario", for when the electronic one cannot be used)
-- prints without CUFE or QR.
UPDATE mae_comprobantes
   SET com_nom = 'FACTURA DE VENTA ELECTRÓNICA AGENCIA', com_plantillaf = 'COMFAC'
 WHERE empresa = 11 AND com_cod = 'FE' AND TRIM(com_plantillaf) = '';
UPDATE mae_comprobantes
   SET com_nom = 'FACTURA DE VENTA POR TALONARIO AGENCIA', com_plantillaf = 'COMFACTAL'
 WHERE empresa = 11 AND com_cod = 'FV' AND com_plantillaf = 'COMFAC';
UPDATE mae_sucursales SET suc_fac = 'FE' WHERE empresa = 11 AND cod = 'CTG' AND TRIM(suc_fac) = '';
