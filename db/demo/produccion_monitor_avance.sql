-- The production monitor's save on the demo company: the accounts its
-- postings use (raw materials, work in process and finished goods, in the
-- chart of the current year) on the cleaning family, whose soaps are made
-- of its own cleaning products (produccion.sql), so a line the monitor
-- takes to the finished state enters with its lot, issues what it consumed
-- and is accounted. Written once with the rest of the demo.
INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, puc_gru,
                     puc_ter, puc_cen, puc_doc, puc_bp, puc_tipo_banco, puc_por, puc_tipo_caja,
                     puc_tipo_bancorec, puc_tipo_inv, puc_tipo_cxc, puc_tipo_cxp, puc_tipo_fpago)
SELECT 1, YEAR(CURDATE()), RPAD(c.cod, 20, '0'), RPAD(c.niveles, 20, '0'), c.nom,
       IF(CHAR_LENGTH(c.cod) >= 6, 'Aux', 'May'), 'Deb', 'Bal', 0, 0, 0, 0, 0, 0, 0, 0, c.inv, 0,
       0, 0
  FROM (SELECT '1405' cod, '112' niveles, 'MATERIAS PRIMAS' nom, 0 inv
        UNION ALL SELECT '140505', '1122', 'MATERIAS PRIMAS DE PLANTA', 1
        UNION ALL SELECT '1410', '112', 'PRODUCTOS EN PROCESO', 0
        UNION ALL SELECT '141005', '1122', 'PRODUCTOS EN PROCESO DE PLANTA', 1
        UNION ALL SELECT '1430', '112', 'PRODUCTOS TERMINADOS', 0
        UNION ALL SELECT '143005', '1122', 'PRODUCTOS TERMINADOS DE PLANTA', 1) c;

UPDATE mae_prod_fam SET puc_fab_mp = '140505', puc_fab_pp = '141005', puc_fab_pt = '143005'
 WHERE empresa = 1 AND cod = 'ASEO' AND puc_fab_pt = '';

-- The containers each state applies to, so a line goes through the states
-- of its own: every one is prepared, mixed and filled; only gallons go
-- through quality control.
INSERT IGNORE INTO mae_produccion_estadosfamcbo (estpf_cod, estpf_codfam, estpf_codcbo,
                                                 estpf_valcbo)
VALUES (1, 'ASEO', 11, 'Galón'), (1, 'ASEO', 11, 'Litro'), (1, 'ASEO', 11, '500 ml'),
       (2, 'ASEO', 11, 'Galón'), (2, 'ASEO', 11, 'Litro'), (2, 'ASEO', 11, '500 ml'),
       (4, 'ASEO', 11, 'Galón'), (4, 'ASEO', 11, 'Litro'), (4, 'ASEO', 11, '500 ml'),
       (5, 'ASEO', 11, 'Galón');
