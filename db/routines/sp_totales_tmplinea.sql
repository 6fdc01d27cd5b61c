-- The lines of a sales capture as the invoice save stores them, one row per
-- work line of the capture p_tmp_id of company p_empresa in entry order:
-- its figures as captured, base_imp (the taxable base, net of the line's
-- discount and without included taxes), the product's art_tipoprod, and the
-- line's VAT and consumption tax on that base, unrounded (iva_val, ico_val;
-- the document rounds each total once), and the stored line, sale row and
-- currency a loaded line came with (tmp_id_ldet, tmp_id_lven, tmp_mon).
-- p_modo 'F' (the invoice), 'I' (the order: the same rows).
CREATE OR REPLACE PROCEDURE sp_totales_tmplinea(IN p_empresa INT UNSIGNED,
                                                IN p_tmp_id BIGINT UNSIGNED, IN p_modo CHAR(1))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_modo IS NULL OR p_modo NOT IN ('F', 'I') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Modo de líneas inválido';
  END IF;
  SELECT d.tmp_id_det, d.tmp_id_ldet, d.tmp_id_lven, d.tmp_mon, d.tmp_cod, d.tmp_cantidad, d.tmp_cosuni, d.tmp_total, d.tmp_valoru,
         d.tmp_valort, d.tmp_codiva, d.tmp_poriva, d.tmp_pordesc, IFNULL(d.tmp_valdesc, 0) AS
         tmp_valdesc, d.tmp_inciva, d.tmp_comenta, d.tmp_bod, d.tmp_inv, d.tmp_ser, d.tmp_lot,
         d.tmp_codico, d.tmp_porico, d.tmp_incico, ABS(d.tmp_baseimp) AS base_imp, d.tmp_peso,
         IFNULL(a.art_tipoprod, '') AS art_tipoprod, d.tmp_dproy,
         IF(d.tmp_codiva = '', 0, ABS(d.tmp_baseimp) * d.tmp_poriva / 100) AS iva_val,
         IF(d.tmp_codico = '', 0, ABS(d.tmp_baseimp) * d.tmp_porico / 100) AS ico_val
    FROM tmp_detalle_inv d
    JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id AND c.tmp_empresa = p_empresa
    LEFT JOIN mae_productos a ON a.empresa = p_empresa AND a.art_codigo = d.tmp_cod
   WHERE d.tmp_id = p_tmp_id
   ORDER BY d.tmp_id_det;
END;
