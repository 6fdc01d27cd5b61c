-- What the year-end closings of the demo company need: the accounts that take
-- the year's profit and loss (puc_tipo_utilidad, puc_tipo_perdida), the
-- accounting closing voucher type (com_ctb_mov 'C'; the opening one is AP)
-- and the inventory opening type (com_inv_saldo, no capture kind: only the
-- closing writes it), numbered by their types.
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                     puc_tipo_utilidad, puc_tipo_perdida)
SELECT 1, YEAR(CURDATE()), RPAD(c.cod, 20, '0'), RPAD(c.niveles, 20, '0'), c.nom,
       IF(CHAR_LENGTH(c.cod) >= 6, 'Aux', 'May'), 'Cre', 'Bal', c.uti, c.per
  FROM (SELECT '36' cod, '11' niveles, 'RESULTADOS DEL EJERCICIO' nom, 0 uti, 0 per
        UNION ALL SELECT '3605', '112', 'UTILIDAD DEL EJERCICIO', 0, 0
        UNION ALL SELECT '360505', '1122', 'UTILIDAD DEL EJERCICIO', 1, 0
        UNION ALL SELECT '3610', '112', 'PÉRDIDA DEL EJERCICIO', 0, 0
        UNION ALL SELECT '361005', '1122', 'PÉRDIDA DEL EJERCICIO', 0, 1) c;

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla,
                              com_prox, com_plantilla)
VALUES (1, 'CI', 'COMPROBANTE DE CIERRE DE AÑO', 1, 'C', 1, 1, 'COMCTB');

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, com_inv,
                              com_inv_saldo, com_inv_tip_doc, com_plantillaf)
VALUES (1, 'SI', 'SALDO INICIAL DE INVENTARIO', 1, 1, 1, 1, '', 'COMINV');
