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
