-- The historic sales imports of the customers' workbooks (db/demo/importar,
-- docs/imports.md): the sterilisation centre (company 13, kind "Quorvantis")
-- invoices at its till with the type "CJ", which its invoices workbook
-- brings; the demo company's historic invoices are of its own type FV.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, com_prox,
                                     com_plantillaf)
VALUES (13, 'CJ', 'FACTURA DE CAJA', 1, 1, 1, 'COMFAC');
