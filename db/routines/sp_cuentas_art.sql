-- The ledger accounts and withholding rates of a product in a year: the
-- accounts of its family, the rates and thresholds of the withholding
-- accounts in that year's chart. No row when the product or its family is
-- missing.
CREATE OR REPLACE PROCEDURE sp_cuentas_art(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                           IN p_codigo VARCHAR(20))
  SQL SECURITY INVOKER
BEGIN
  SELECT f.puc_compra, f.puc_cdev, f.puc_cdes,
         f.puc_ret_renta, IFNULL(rrta.puc_por, 0) AS puc_por_rrta,
         f.puc_ret_iva, IFNULL(riva.puc_por, 0) AS puc_por_riva,
         f.puc_ret_ica, IFNULL(rica.puc_por, 0) AS puc_por_rica,
         IFNULL(rrta.puc_base, 0) AS puc_tope_rrta,
         f.puc_ingreso, f.puc_vdev, f.puc_vdes, f.puc_inv, f.puc_cos,
         f.puc_ant_renta, IFNULL(arta.puc_por, 0) AS puc_por_arta,
         f.puc_ant_iva, IFNULL(aiva.puc_por, 0) AS puc_por_aiva,
         f.puc_ant_ica, IFNULL(aica.puc_por, 0) AS puc_por_aica,
         IFNULL(arta.puc_base, 0) AS puc_tope_arta,
         f.puc_ret_iva_rs, IFNULL(rivars.puc_por, 0) AS puc_por_rivars,
         f.puc_fab_mp, f.puc_fab_pp, f.puc_fab_pt
    FROM mae_productos a
    JOIN mae_prod_fam f ON f.empresa = a.empresa AND f.cod = a.art_fam
    LEFT JOIN mae_puc rrta ON rrta.empresa = a.empresa AND rrta.puc_ano = p_anio
                          AND rrta.puc_cod = RPAD(f.puc_ret_renta, 20, '0')
    LEFT JOIN mae_puc riva ON riva.empresa = a.empresa AND riva.puc_ano = p_anio
                          AND riva.puc_cod = RPAD(f.puc_ret_iva, 20, '0')
    LEFT JOIN mae_puc rica ON rica.empresa = a.empresa AND rica.puc_ano = p_anio
                          AND rica.puc_cod = RPAD(f.puc_ret_ica, 20, '0')
    LEFT JOIN mae_puc arta ON arta.empresa = a.empresa AND arta.puc_ano = p_anio
                          AND arta.puc_cod = RPAD(f.puc_ant_renta, 20, '0')
    LEFT JOIN mae_puc aiva ON aiva.empresa = a.empresa AND aiva.puc_ano = p_anio
                          AND aiva.puc_cod = RPAD(f.puc_ant_iva, 20, '0')
    LEFT JOIN mae_puc aica ON aica.empresa = a.empresa AND aica.puc_ano = p_anio
                          AND aica.puc_cod = RPAD(f.puc_ant_ica, 20, '0')
    LEFT JOIN mae_puc rivars ON rivars.empresa = a.empresa AND rivars.puc_ano = p_anio
                            AND rivars.puc_cod = RPAD(f.puc_ret_iva_rs, 20, '0')
   WHERE a.empresa = p_empresa AND a.art_codigo = p_codigo
   LIMIT 1;
END;
