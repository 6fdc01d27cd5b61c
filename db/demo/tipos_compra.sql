-- The purchase of goods: a type of its own, numbered by the system, for the
-- purchase capture of the inventory desk, printed on the purchase's template
-- (supplier, lines with their serials and lots, totals and the payable in words).
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_inv,
                              com_inv_compra, com_inv_tip_doc, com_inv_tip_inf, com_plantillaf)
VALUES (1, 'CM', 'COMPRAS DE MERCANCÍA', 1, 1, 1, 1, 'Entrada', 'Nit', 'COMINVCOMPRA.KWX');
