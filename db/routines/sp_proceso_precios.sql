-- Sale prices 1 to 6 from a margin over the last purchase cost, for the
-- company's products of the family, group and subgroup given (an empty code
-- does not filter) whose cost is above 0. A margin above 0 makes its price
-- art_costo x (1 + m / 100), times (1 + the product's VAT rate / 100) when the
-- price includes VAT, rounded half up to the cent; a margin of 0 keeps it.
-- One statement; the caller's transaction, if any, holds it.
CREATE OR REPLACE PROCEDURE sp_proceso_precios(
    IN p_empresa INT UNSIGNED, IN p_fam VARCHAR(20), IN p_gru VARCHAR(20), IN p_sub VARCHAR(20),
    IN p_m1 DECIMAL(5,2), IN p_m2 DECIMAL(5,2), IN p_m3 DECIMAL(5,2),
    IN p_m4 DECIMAL(5,2), IN p_m5 DECIMAL(5,2), IN p_m6 DECIMAL(5,2))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  UPDATE mae_productos a
    LEFT JOIN mae_iva i ON i.empresa = a.empresa AND i.cod = a.art_iva
     SET a.art_pre_vta1 = IF(p_m1 > 0, ROUND(a.art_costo * (100 + p_m1) / 100
                               * IF(a.art_inc_iva = 1, (100 + IFNULL(i.por, 0)) / 100, 1), 2),
                             a.art_pre_vta1),
         a.art_pre_vta2 = IF(p_m2 > 0, ROUND(a.art_costo * (100 + p_m2) / 100
                               * IF(a.art_inc_iva = 1, (100 + IFNULL(i.por, 0)) / 100, 1), 2),
                             a.art_pre_vta2),
         a.art_pre_vta3 = IF(p_m3 > 0, ROUND(a.art_costo * (100 + p_m3) / 100
                               * IF(a.art_inc_iva = 1, (100 + IFNULL(i.por, 0)) / 100, 1), 2),
                             a.art_pre_vta3),
         a.art_pre_vta4 = IF(p_m4 > 0, ROUND(a.art_costo * (100 + p_m4) / 100
                               * IF(a.art_inc_iva = 1, (100 + IFNULL(i.por, 0)) / 100, 1), 2),
                             a.art_pre_vta4),
         a.art_pre_vta5 = IF(p_m5 > 0, ROUND(a.art_costo * (100 + p_m5) / 100
                               * IF(a.art_inc_iva = 1, (100 + IFNULL(i.por, 0)) / 100, 1), 2),
                             a.art_pre_vta5),
         a.art_pre_vta6 = IF(p_m6 > 0, ROUND(a.art_costo * (100 + p_m6) / 100
                               * IF(a.art_inc_iva = 1, (100 + IFNULL(i.por, 0)) / 100, 1), 2),
                             a.art_pre_vta6)
   WHERE a.empresa = p_empresa AND a.art_costo > 0
     AND (TRIM(p_fam) = '' OR a.art_fam = TRIM(p_fam))
     AND (TRIM(p_gru) = '' OR a.art_gru = TRIM(p_gru))
     AND (TRIM(p_sub) = '' OR a.art_sub = TRIM(p_sub));
END
