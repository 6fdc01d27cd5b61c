-- The demo's debit note type beside its credit note (NOTA CRÉDITO, 'NC'), so
-- "Devoluciones de Clientes" offers both kinds of note against an invoice.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_not,
                                     com_fac_tiponot, com_plantillaf)
VALUES (1, 'ND', 'NOTA DÉBITO', 1, 1, 1, 'D', 'COMFAC');
