-- The ledger accounts and withholding rates of a product in a year. Its
-- accounts come from the first of its subgroup, group and family whose
-- `contab` is 1, the family's when neither the subgroup nor the group is
-- flagged, as the product listing and the consignment settlement read them;
-- a subgroup keeps no production accounts, so a flagged subgroup's products
-- take those of the group when it is flagged, else the family's. The rates
-- and thresholds of the withholding accounts come from that year's chart. No
-- row when the product is missing, or its family is and neither its
-- subgroup nor its group is flagged.
CREATE OR REPLACE PROCEDURE sp_cuentas_art(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                           IN p_codigo VARCHAR(20))
  SQL SECURITY INVOKER
BEGIN
  SELECT k.puc_compra, k.puc_cdev, k.puc_cdes,
         k.puc_ret_renta, IFNULL(rrta.puc_por, 0) AS puc_por_rrta,
         k.puc_ret_iva, IFNULL(riva.puc_por, 0) AS puc_por_riva,
         k.puc_ret_ica, IFNULL(rica.puc_por, 0) AS puc_por_rica,
         IFNULL(rrta.puc_base, 0) AS puc_tope_rrta,
         k.puc_ingreso, k.puc_vdev, k.puc_vdes, k.puc_inv, k.puc_cos,
         k.puc_ant_renta, IFNULL(arta.puc_por, 0) AS puc_por_arta,
         k.puc_ant_iva, IFNULL(aiva.puc_por, 0) AS puc_por_aiva,
         k.puc_ant_ica, IFNULL(aica.puc_por, 0) AS puc_por_aica,
         IFNULL(arta.puc_base, 0) AS puc_tope_arta,
         k.puc_ret_iva_rs, IFNULL(rivars.puc_por, 0) AS puc_por_rivars,
         k.puc_fab_mp, k.puc_fab_pp, k.puc_fab_pt
    FROM (SELECT a.empresa,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_compra, IF(g.cod IS NOT NULL, g.puc_compra, f.puc_compra)), '') AS puc_compra,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_cdev, IF(g.cod IS NOT NULL, g.puc_cdev, f.puc_cdev)), '') AS puc_cdev,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_cdes, IF(g.cod IS NOT NULL, g.puc_cdes, f.puc_cdes)), '') AS puc_cdes,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_ret_renta, IF(g.cod IS NOT NULL, g.puc_ret_renta, f.puc_ret_renta)), '') AS puc_ret_renta,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_ret_iva, IF(g.cod IS NOT NULL, g.puc_ret_iva, f.puc_ret_iva)), '') AS puc_ret_iva,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_ret_ica, IF(g.cod IS NOT NULL, g.puc_ret_ica, f.puc_ret_ica)), '') AS puc_ret_ica,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_ingreso, IF(g.cod IS NOT NULL, g.puc_ingreso, f.puc_ingreso)), '') AS puc_ingreso,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_vdev, IF(g.cod IS NOT NULL, g.puc_vdev, f.puc_vdev)), '') AS puc_vdev,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_vdes, IF(g.cod IS NOT NULL, g.puc_vdes, f.puc_vdes)), '') AS puc_vdes,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_inv, IF(g.cod IS NOT NULL, g.puc_inv, f.puc_inv)), '') AS puc_inv,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_cos, IF(g.cod IS NOT NULL, g.puc_cos, f.puc_cos)), '') AS puc_cos,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_ant_renta, IF(g.cod IS NOT NULL, g.puc_ant_renta, f.puc_ant_renta)), '') AS puc_ant_renta,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_ant_iva, IF(g.cod IS NOT NULL, g.puc_ant_iva, f.puc_ant_iva)), '') AS puc_ant_iva,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_ant_ica, IF(g.cod IS NOT NULL, g.puc_ant_ica, f.puc_ant_ica)), '') AS puc_ant_ica,
           IFNULL(IF(s.cod IS NOT NULL, s.puc_ret_iva_rs, IF(g.cod IS NOT NULL, g.puc_ret_iva_rs, f.puc_ret_iva_rs)), '') AS puc_ret_iva_rs,
           IFNULL(IF(g.cod IS NOT NULL, g.puc_fab_mp, f.puc_fab_mp), '') AS puc_fab_mp,
           IFNULL(IF(g.cod IS NOT NULL, g.puc_fab_pp, f.puc_fab_pp), '') AS puc_fab_pp,
           IFNULL(IF(g.cod IS NOT NULL, g.puc_fab_pt, f.puc_fab_pt), '') AS puc_fab_pt
            FROM mae_productos a
            LEFT JOIN mae_prod_sub s ON s.empresa = a.empresa AND s.cod = a.art_sub
                                    AND s.contab = 1
            LEFT JOIN mae_prod_gru g ON g.empresa = a.empresa AND g.cod = a.art_gru
                                    AND g.contab = 1
            LEFT JOIN mae_prod_fam f ON f.empresa = a.empresa AND f.cod = a.art_fam
           WHERE a.empresa = p_empresa AND a.art_codigo = p_codigo
             AND (s.cod IS NOT NULL OR g.cod IS NOT NULL OR f.cod IS NOT NULL)
           LIMIT 1) k
    LEFT JOIN mae_puc rrta ON rrta.empresa = k.empresa AND rrta.puc_ano = p_anio
                          AND rrta.puc_cod = RPAD(k.puc_ret_renta, 20, '0')
    LEFT JOIN mae_puc riva ON riva.empresa = k.empresa AND riva.puc_ano = p_anio
                          AND riva.puc_cod = RPAD(k.puc_ret_iva, 20, '0')
    LEFT JOIN mae_puc rica ON rica.empresa = k.empresa AND rica.puc_ano = p_anio
                          AND rica.puc_cod = RPAD(k.puc_ret_ica, 20, '0')
    LEFT JOIN mae_puc arta ON arta.empresa = k.empresa AND arta.puc_ano = p_anio
                          AND arta.puc_cod = RPAD(k.puc_ant_renta, 20, '0')
    LEFT JOIN mae_puc aiva ON aiva.empresa = k.empresa AND aiva.puc_ano = p_anio
                          AND aiva.puc_cod = RPAD(k.puc_ant_iva, 20, '0')
    LEFT JOIN mae_puc aica ON aica.empresa = k.empresa AND aica.puc_ano = p_anio
                          AND aica.puc_cod = RPAD(k.puc_ant_ica, 20, '0')
    LEFT JOIN mae_puc rivars ON rivars.empresa = k.empresa AND rivars.puc_ano = p_anio
                            AND rivars.puc_cod = RPAD(k.puc_ret_iva_rs, 20, '0');
END;
