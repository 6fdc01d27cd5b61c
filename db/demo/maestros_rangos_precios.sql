-- Quantity price ranges of three products of the demo company, which the
-- price ranges listing ("Rangos de Precios") shows: the detergent and the
-- paper ream in three ranges, the coffee in two.
INSERT INTO mae_productos_rp (empresa, rp_codigo, rp_row, rp_ini, rp_fin, rp_pv)
SELECT 1, r.cod, r.fila, r.ini, r.fin, r.pv
  FROM (SELECT 'AS-001' AS cod, 1 AS fila, 1 AS ini, 11 AS fin, 12900.00 AS pv
        UNION ALL SELECT 'AS-001', 2, 12, 49, 12200.00
        UNION ALL SELECT 'AS-001', 3, 50, 9999, 11500.00
        UNION ALL SELECT 'CF-001', 1, 1, 23, 21500.00
        UNION ALL SELECT 'CF-001', 2, 24, 9999, 19900.00
        UNION ALL SELECT 'PA-001', 1, 1, 9, 23900.00
        UNION ALL SELECT 'PA-001', 2, 10, 49, 22500.00
        UNION ALL SELECT 'PA-001', 3, 50, 9999, 21000.50) r
  JOIN mae_productos p ON p.empresa = 1 AND p.art_codigo = r.cod
 WHERE NOT EXISTS (SELECT 1 FROM mae_productos_rp x
                    WHERE x.empresa = 1 AND x.rp_codigo = r.cod AND x.rp_row = r.fila);
