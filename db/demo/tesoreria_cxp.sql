-- The demo company's payables as the treasury captures them: the type CP
-- (also written, with its print template, by tesoreria_impresion.sql,
-- whichever comes first) and the type CPS for services, both numbered by
-- their counters as every demo type is. The payable accounts are the
-- chart's (220505 suppliers, 233595 other costs payable).
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla,
                              com_prox, com_cxp, com_plantilla, com_plantillaf)
VALUES (1, 'CP', 'CUENTA POR PAGAR', 1, 'M', 1, 1, 1, 'COMCTB', 'COMTESCXP.KWX'),
       (1, 'CPS', 'CUENTA POR PAGAR DE SERVICIOS', 1, 'M', 1, 1, 1, 'COMCTB', 'COMTESCXP.KWX');
