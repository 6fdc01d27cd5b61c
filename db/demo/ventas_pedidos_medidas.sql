-- A product the demo company sells by measures: wallpaper cut to the
-- customer's walls, ordered by width, height and pieces through the order
-- capture's measures dialog; each piece counts at least half a metre each
-- way and half a square metre.
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, art_gru,
                           art_sub, art_iva, art_controlex, art_costo, art_pre_vta1, art_tope_desc,
                           art_sobremedidas, art_minimo_ancho, art_minimo_alto, art_minimo_m2)
VALUES (1, 'PA-010', 'PAPEL DE COLGADURA POR METRO CUADRADO', '7701234500110', 'PAPE', 'CONS',
        'NAL', '19', 0, 18000, 32000, 10, 1, 0.50, 0.50, 0.50);
