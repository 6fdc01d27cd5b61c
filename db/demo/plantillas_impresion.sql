-- The demo's treasury and inventory types print with their own shipped
-- templates: the cash receipt with its payment forms, the issues and
-- receipts of the warehouse with their counterpart (the third party of the
-- issue) and their lines.
UPDATE mae_comprobantes SET com_plantillaf = 'COMTESRC.KWX'
 WHERE empresa = 1 AND com_cod = 'RC' AND com_plantillaf = 'COMTES';
UPDATE mae_comprobantes SET com_plantillaf = 'COMINVOTRO.KWX', com_inv_tip_inf = 'Nit'
 WHERE empresa = 1 AND com_cod IN ('EA', 'SA') AND com_plantillaf = 'COMINV';
