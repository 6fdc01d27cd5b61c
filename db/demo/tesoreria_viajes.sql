-- The travel agency (company 11) runs its own treasury: its cash receipts,
-- disbursements and payables (the airlines' and providers' invoices) have
-- their types, printed on the treasury's templates, and its expenses their
-- cost centres, without which no expense account of its chart takes a line.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla,
                                     com_prox, com_rdc, com_cde, com_cxp, com_plantilla,
                                     com_plantillaf)
VALUES (11, 'RC', 'RECIBO DE CAJA AGENCIA', 1, 'M', 1, 1, 1, 0, 0, 'COMCTB', 'COMTES'),
       (11, 'CE', 'COMPROBANTE DE EGRESO AGENCIA', 1, 'M', 1, 1, 0, 1, 0, 'COMCTB', 'COMTESCE.KWX'),
       (11, 'CP', 'CUENTA POR PAGAR AGENCIA', 1, 'M', 1, 1, 0, 0, 1, 'COMCTB', 'COMTESCXP.KWX');

INSERT IGNORE INTO mae_centros (empresa, cod, nombre)
VALUES (11, '10', 'ADMINISTRACIÓN'), (11, '20', 'VENTAS');
