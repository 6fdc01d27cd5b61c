-- The demo's credit and debit notes print with the note's own layout
-- (COMFACNOTA.KWX): the corrected invoice, its CUFE and the reason in place of
-- the invoice's numbering resolution and purchase order.
UPDATE mae_comprobantes SET com_plantillaf = 'COMFACNOTA.KWX'
 WHERE empresa = 1 AND com_cod IN ('NC', 'ND') AND com_plantillaf = 'COMFAC';
