-- The totals of a sales capture's work lines (tmp_detalle_inv of the capture
-- p_tmp_id), one row per kind of total: "Subtotal" (the lines' value before
-- discount and without taxes), "Descuento" (negative), then "IVA" and "INC"
-- once per tax code and rate, each on the taxable base of its lines (net of
-- discount) and rounded half up to the cent. tmp_valor adds up to the
-- document total; a line of negative value counts negative. Rows with
-- tmp_oculto 0 are shown. The posting columns (tmp_cuenta, tmp_dproy,
-- tmp_nit_ter) are blank: withholdings and posting accounts belong to the
-- save's tax engine, which keeps this call and these columns.
CREATE OR REPLACE PROCEDURE sp_totales_tmpven(
    IN p_empresa INT UNSIGNED, IN p_anio SMALLINT UNSIGNED, IN p_tmp_id BIGINT UNSIGNED,
    IN p_origen CHAR(1), IN p_modo CHAR(1), IN p_agente TINYINT, IN p_sin_tope TINYINT,
    IN p_ica TINYINT)
  READS SQL DATA
BEGIN
  SELECT t.tmp_tipotot, t.tmp_codimp, t.tmp_porimp, t.tmp_baseimp, t.tmp_valor,
         0 AS tmp_oculto, '' AS tmp_cuenta, '' AS tmp_dproy, 0 AS tmp_nit_ter
    FROM (
      SELECT 1 AS orden, 'Subtotal' AS tmp_tipotot, '' AS tmp_codimp, 0 AS tmp_porimp,
             0 AS tmp_baseimp,
             ROUND(SUM(l.base + l.descuento), 2) AS tmp_valor
        FROM (SELECT IF(tmp_valort < 0, -ABS(tmp_baseimp), ABS(tmp_baseimp)) AS base,
                     IF(tmp_valort < 0, -tmp_valdesc, tmp_valdesc) AS descuento
                FROM tmp_detalle_inv WHERE tmp_id = p_tmp_id) l
      HAVING COUNT(*) > 0
      UNION ALL
      SELECT 2, 'Descuento', '', 0, 0, -SUM(IF(tmp_valort < 0, -tmp_valdesc, tmp_valdesc))
        FROM tmp_detalle_inv WHERE tmp_id = p_tmp_id
      HAVING SUM(tmp_valdesc) <> 0
      UNION ALL
      SELECT 3, 'IVA', tmp_codiva, tmp_poriva,
             SUM(IF(tmp_valort < 0, -ABS(tmp_baseimp), ABS(tmp_baseimp))),
             ROUND(SUM(IF(tmp_valort < 0, -ABS(tmp_baseimp), ABS(tmp_baseimp))) * tmp_poriva / 100,
                   2)
        FROM tmp_detalle_inv WHERE tmp_id = p_tmp_id AND tmp_poriva > 0
       GROUP BY tmp_codiva, tmp_poriva
      UNION ALL
      SELECT 4, 'INC', tmp_codico, tmp_porico,
             SUM(IF(tmp_valort < 0, -ABS(tmp_baseimp), ABS(tmp_baseimp))),
             ROUND(SUM(IF(tmp_valort < 0, -ABS(tmp_baseimp), ABS(tmp_baseimp))) * tmp_porico / 100,
                   2)
        FROM tmp_detalle_inv WHERE tmp_id = p_tmp_id AND tmp_porico > 0
       GROUP BY tmp_codico, tmp_porico) t
   ORDER BY t.orden, t.tmp_codimp, t.tmp_porimp;
END;
