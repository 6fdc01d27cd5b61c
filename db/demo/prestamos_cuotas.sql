-- The advances account the credits' postings credit with the shareholder's
-- capital: an auxiliary liability flagged as advance and payment form, which
-- the loan form looks up when it opens. The receivable (130505) and the
-- motorcycles' income account (421005) are already in the chart.
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                     puc_ter, puc_doc, puc_tipo_antc, puc_tipo_fpago)
VALUES (1, YEAR(CURDATE()), RPAD('280510', 20, '0'), RPAD('1122', 20, '0'),
        'ANTICIPOS DE SOCIOS PARA CRÉDITOS', 'Aux', 'Cre', 'Bal', 1, 1, 1, 1);
