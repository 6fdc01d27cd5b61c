-- Transfers between the demo's warehouses: a second warehouse, which takes
-- its entries from the transfers (its documents flag is off, so the issue's
-- save writes the entry), the transfer type that posts to the ledger on the
-- inventory account and numbers itself, and the entry type its automatic
-- counterpart is written under. Both print with the other-inventory template.
INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes, crea_usuario,
                                crea_fecha)
VALUES (1, 2, 'BODEGA SUR', 1, 0, 'demo', NOW());

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_inv,
                                     com_inv_compra, com_inv_tip_doc, com_inv_tip_inf,
                                     com_inv_ctb, com_inv_automatica, com_plantillaf)
VALUES (1, 'TB', 'TRASLADO ENTRE BODEGAS', 1, 1, 1, 0, 'Salida', 'Bodega', 1, 'EB',
        'COMINVOTRO.KWX'),
       (1, 'EB', 'ENTRADA POR TRASLADO', 1, 1, 1, 0, 'Entrada', 'Bodega', 0, '',
        'COMINVOTRO.KWX');
