-- The point of sale's product record: one row for the company's product whose
-- code, main barcode or one of its extra barcodes is p_codigo (looked for in
-- that order), no row when none is. art_codigo is the product's own code. The
-- accounts are those of the first of its subgroup, group and family whose
-- contab is 1, the family's otherwise (as sp_cuentas_art gives them); the
-- withholding rates and thresholds those of the accounts in p_anio's chart. A
-- product without those accounts or without VAT code comes with blank
-- accounts and zero rates. costo_promedio is the product's cost.
CREATE OR REPLACE PROCEDURE sp_datos_art(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                         IN p_codigo VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_codigo VARCHAR(20) DEFAULT NULL;
  SET v_codigo = (SELECT art_codigo FROM mae_productos
                   WHERE empresa = p_empresa AND art_codigo = p_codigo LIMIT 1);
  IF v_codigo IS NULL AND p_codigo <> '' THEN
    SET v_codigo = (SELECT art_codigo FROM mae_productos
                     WHERE empresa = p_empresa AND art_barras = p_codigo LIMIT 1);
  END IF;
  IF v_codigo IS NULL AND p_codigo <> '' THEN
    SET v_codigo = (SELECT bar_cod FROM mae_prod_bar
                     WHERE empresa = p_empresa AND bar_bar = p_codigo LIMIT 1);
  END IF;

  SELECT a.art_codigo, a.art_nombre, a.art_controlex, a.art_serie, a.art_lote,
         a.art_sobremedidas, a.art_iva, IFNULL(i.por, 0) AS por,
         IFNULL(i.puc_des, '') AS puc_des, a.art_inc_iva, a.art_costo,
         a.art_costo AS costo_promedio,
         a.art_pre_vta1, a.art_pre_vta2, a.art_pre_vta3, a.art_pre_vta4, a.art_pre_vta5,
         a.art_pre_vta6, a.art_bloq_can, a.art_bloq_pre,
         IFNULL(i.puc_gen, '') AS puc_gen, IFNULL(i.puc_rs, '') AS puc_des_rs,
         IFNULL(f.puc_compra, '') AS puc_compra, IFNULL(f.puc_cdev, '') AS puc_cdev,
         IFNULL(f.puc_cdes, '') AS puc_cdes,
         IFNULL(f.puc_ret_renta, '') AS puc_ret_renta, IFNULL(rrta.puc_por, 0) AS puc_por_rrta,
         IFNULL(f.puc_ret_iva, '') AS puc_ret_iva, IFNULL(riva.puc_por, 0) AS puc_por_riva,
         IFNULL(f.puc_ret_ica, '') AS puc_ret_ica, IFNULL(rica.puc_por, 0) AS puc_por_rica,
         IFNULL(rrta.puc_base, 0) AS puc_tope_rrta,
         IFNULL(f.puc_ingreso, '') AS puc_ingreso, IFNULL(f.puc_vdev, '') AS puc_vdev,
         IFNULL(f.puc_vdes, '') AS puc_vdes, IFNULL(f.puc_inv, '') AS puc_inv,
         IFNULL(f.puc_cos, '') AS puc_cos,
         IFNULL(f.puc_ant_renta, '') AS puc_ant_renta, IFNULL(arta.puc_por, 0) AS puc_por_arta,
         IFNULL(f.puc_ant_iva, '') AS puc_ant_iva, IFNULL(aiva.puc_por, 0) AS puc_por_aiva,
         IFNULL(f.puc_ant_ica, '') AS puc_ant_ica, IFNULL(aica.puc_por, 0) AS puc_por_aica,
         IFNULL(arta.puc_base, 0) AS puc_tope_arta,
         IFNULL(f.puc_ret_iva_rs, '') AS puc_ret_iva_rs,
         IFNULL(rivars.puc_por, 0) AS puc_por_rivars
    FROM mae_productos a
    LEFT JOIN mae_iva i ON i.empresa = a.empresa AND i.cod = a.art_iva
    LEFT JOIN (SELECT x.empresa, x.art_codigo,
                 IF(s.cod IS NOT NULL, s.puc_compra, IF(g.cod IS NOT NULL, g.puc_compra, m.puc_compra)) AS puc_compra,
                 IF(s.cod IS NOT NULL, s.puc_cdev, IF(g.cod IS NOT NULL, g.puc_cdev, m.puc_cdev)) AS puc_cdev,
                 IF(s.cod IS NOT NULL, s.puc_cdes, IF(g.cod IS NOT NULL, g.puc_cdes, m.puc_cdes)) AS puc_cdes,
                 IF(s.cod IS NOT NULL, s.puc_ret_renta, IF(g.cod IS NOT NULL, g.puc_ret_renta, m.puc_ret_renta)) AS puc_ret_renta,
                 IF(s.cod IS NOT NULL, s.puc_ret_iva, IF(g.cod IS NOT NULL, g.puc_ret_iva, m.puc_ret_iva)) AS puc_ret_iva,
                 IF(s.cod IS NOT NULL, s.puc_ret_ica, IF(g.cod IS NOT NULL, g.puc_ret_ica, m.puc_ret_ica)) AS puc_ret_ica,
                 IF(s.cod IS NOT NULL, s.puc_ingreso, IF(g.cod IS NOT NULL, g.puc_ingreso, m.puc_ingreso)) AS puc_ingreso,
                 IF(s.cod IS NOT NULL, s.puc_vdev, IF(g.cod IS NOT NULL, g.puc_vdev, m.puc_vdev)) AS puc_vdev,
                 IF(s.cod IS NOT NULL, s.puc_vdes, IF(g.cod IS NOT NULL, g.puc_vdes, m.puc_vdes)) AS puc_vdes,
                 IF(s.cod IS NOT NULL, s.puc_inv, IF(g.cod IS NOT NULL, g.puc_inv, m.puc_inv)) AS puc_inv,
                 IF(s.cod IS NOT NULL, s.puc_cos, IF(g.cod IS NOT NULL, g.puc_cos, m.puc_cos)) AS puc_cos,
                 IF(s.cod IS NOT NULL, s.puc_ant_renta, IF(g.cod IS NOT NULL, g.puc_ant_renta, m.puc_ant_renta)) AS puc_ant_renta,
                 IF(s.cod IS NOT NULL, s.puc_ant_iva, IF(g.cod IS NOT NULL, g.puc_ant_iva, m.puc_ant_iva)) AS puc_ant_iva,
                 IF(s.cod IS NOT NULL, s.puc_ant_ica, IF(g.cod IS NOT NULL, g.puc_ant_ica, m.puc_ant_ica)) AS puc_ant_ica,
                 IF(s.cod IS NOT NULL, s.puc_ret_iva_rs, IF(g.cod IS NOT NULL, g.puc_ret_iva_rs, m.puc_ret_iva_rs)) AS puc_ret_iva_rs
            FROM mae_productos x
            LEFT JOIN mae_prod_sub s ON s.empresa = x.empresa AND s.cod = x.art_sub
                                    AND s.contab = 1
            LEFT JOIN mae_prod_gru g ON g.empresa = x.empresa AND g.cod = x.art_gru
                                    AND g.contab = 1
            LEFT JOIN mae_prod_fam m ON m.empresa = x.empresa AND m.cod = x.art_fam
           WHERE x.empresa = p_empresa AND x.art_codigo = v_codigo) f
      ON f.empresa = a.empresa AND f.art_codigo = a.art_codigo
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
   WHERE a.empresa = p_empresa AND a.art_codigo = v_codigo
   LIMIT 1;
END;
