-- The demo company's payables as the treasury captures them: the type CP
-- (also written, with its print template, by tesoreria_impresion.sql,
-- whichever comes first) and the type CPS for services, both numbered by
-- their counters as every demo type is. The payable accounts are the
-- chart's (220505 suppliers, 233595 other costs payable).
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla,
                              com_prox, com_cxp, com_plantilla, com_plantillaf)
VALUES (1, 'CP', 'CUENTA POR PAGAR', 1, 'M', 1, 1, 1, 'COMCTB', 'COMTESCXP.KWX'),
       (1, 'CPS', 'CUENTA POR PAGAR DE SERVICIOS', 1, 'M', 1, 1, 1, 'COMCTB', 'COMTESCXP.KWX');

-- Purchases from a party not obliged to invoice: the payable type DSP issues
-- their electronic support documents (com_fe_dsop), numbered by its own
-- resolution; the demo's such supplier, a plumber with a tax id (class 31),
-- its location and postal zone, as the treasury browser asks before building
-- the document.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla,
                                     com_prox, com_cxp, com_plantilla, com_plantillaf, com_fe_dsop,
                                     com_fac_res, com_fac_pref, com_fac_fec, com_fac_ven,
                                     com_fac_ini, com_fac_fin)
VALUES (1, 'DSP', 'DOCUMENTO SOPORTE NO OBLIGADOS', 1, 'M', 1, 1, 1, 'COMCTB', 'COMTESCXP.KWX',
        1, '18764000000012', 'DSP', 20240101, 20991231, 1, 5000);
INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_1NOMBRE,
                                 TER_2NOMBRE, TER_1APELLIDO, TER_2APELLIDO, TER_DIR, TER_TEL,
                                 TER_DEPTO, TER_MUNI, TER_ZP, TER_EMAIL, TER_RESPONSABLE_IVA)
VALUES (1017234567, 1, '31', 'RESTREPO OSORIO JULIÁN ESTEBAN', 'JULIÁN', 'ESTEBAN', 'RESTREPO',
        'OSORIO', 'CALLE 50 No. 43-21', '3157778899', '05', '001', '050012',
        'julian.plomeria@correo.co', 0);
