-- What the receipt capture needs of the demo company: a paint kept by
-- production lot, so that a person can enter a receipt with a lot line.
-- Before the opening stock, which takes the paint in with the rest.
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, art_gru,
                           art_sub, art_iva, art_controlex, art_lote, art_costo, art_pre_vta1,
                           art_tope_desc, art_presentacion)
VALUES (1, 'AS-010', 'PINTURA VINILO BLANCO X GALÓN', '7701234500103', 'ASEO', 'CONS', 'NAL', '19',
        1, 1, 42000, 61900, 10, 'GALÓN');
