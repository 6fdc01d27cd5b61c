-- Customer orders of the demo company: the advances customers pay with an
-- order are received into their own liability account, which the order's
-- cash receipt credits with the customer and the order as its document.
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                     puc_ter, puc_doc, puc_tipo_antc)
VALUES (1, YEAR(CURDATE()), RPAD('28', 20, '0'), RPAD('11', 20, '0'), 'OTROS PASIVOS', 'May',
        'Cre', 'Bal', 0, 0, 0),
       (1, YEAR(CURDATE()), RPAD('2805', 20, '0'), RPAD('112', 20, '0'),
        'ANTICIPOS Y AVANCES RECIBIDOS', 'May', 'Cre', 'Bal', 0, 0, 0),
       (1, YEAR(CURDATE()), RPAD('280505', 20, '0'), RPAD('1122', 20, '0'), 'DE CLIENTES', 'Aux',
        'Cre', 'Bal', 1, 1, 1);
