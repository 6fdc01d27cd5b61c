-- The products as the product listing reads them: one row per product with
-- the names of its family, group and subgroup and its VAT code's name and
-- rate. Every column has a value: a class or rate the masters lack reads as
-- blank or zero. The listing orders it by (empresa, art_fam, art_codigo) or
-- (empresa, art_nombre, art_codigo), the products' order indexes.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW varticulos_vet AS
SELECT p.empresa, p.art_codigo, p.art_nombre,
       COALESCE(p.art_fam, '') AS art_fam, COALESCE(f.nombre, '') AS fam_nom,
       COALESCE(p.art_gru, '') AS art_gru, COALESCE(g.nombre, '') AS gru_nom,
       COALESCE(p.art_sub, '') AS art_sub, COALESCE(s.nombre, '') AS sub_nom,
       COALESCE(p.art_presentacion, '') AS art_presentacion,
       COALESCE(p.art_controlex, 0) AS art_controlex, COALESCE(p.art_serie, 0) AS art_serie,
       COALESCE(p.art_lote, 0) AS art_lote, COALESCE(p.art_can_min, 0) AS art_can_min,
       COALESCE(p.art_can_max, 0) AS art_can_max, COALESCE(p.art_costo, 0) AS art_costo,
       COALESCE(p.art_iva, '') AS art_iva, COALESCE(i.nombre, '') AS nom_iva,
       COALESCE(i.por, 0) AS por_iva
  FROM mae_productos p
  LEFT JOIN mae_prod_fam f ON f.empresa = p.empresa AND f.cod = p.art_fam
  LEFT JOIN mae_prod_gru g ON g.empresa = p.empresa AND g.cod = p.art_gru
  LEFT JOIN mae_prod_sub s ON s.empresa = p.empresa AND s.cod = p.art_sub
  LEFT JOIN mae_iva i ON i.empresa = p.empresa AND i.cod = p.art_iva;
