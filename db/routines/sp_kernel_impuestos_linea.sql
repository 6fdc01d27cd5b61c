-- Stores the taxes of one saved sales line: the work line p_tmp_id_det of the
-- capture p_tmp_id (company p_empresa) becomes the stored line p_det_id of
-- the header p_cab_id in movinv_imp_<p_anio>, one row per tax it carries
-- ("IVA" when it has a VAT code, exempt lines at 0 included; "INC" when it
-- has a consumption-tax rate), on its base with the sign of its value, the
-- value unrounded, with the tax's account. Calling it again for the same line
-- replaces its rows. p_origen 'V' sales. The kernel's operation, inside the
-- caller's transaction, which it neither starts nor commits, with the checks
-- of sp_kernel_impuestos_cabeza.
CREATE OR REPLACE PROCEDURE sp_kernel_impuestos_linea(
    IN p_empresa INT UNSIGNED, IN p_anio SMALLINT UNSIGNED, IN p_tmp_id BIGINT UNSIGNED,
    IN p_tmp_id_det BIGINT UNSIGNED, IN p_cab_id INT UNSIGNED, IN p_det_id INT UNSIGNED,
    IN p_origen CHAR(1))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_impuestos_linea THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_impuestos_linea;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_impuestos_linea = FALSE;
    SET @k_kernel_impuestos_linea = TRUE;
    SAVEPOINT k_kernel_impuestos_linea;
  END;
  CALL sp_kernel_impuestos_cabeza(p_empresa, p_anio, p_cab_id, p_origen);
  EXECUTE IMMEDIATE CONCAT('DELETE FROM movinv_imp_', p_anio, ' WHERE cab_id = ? AND det_id = ?')
    USING p_cab_id, p_det_id;
  EXECUTE IMMEDIATE CONCAT(
    'INSERT INTO movinv_imp_', p_anio, ' (cab_id, det_id, imp_origen, imp_tipotot, imp_codimp,
                                         imp_porimp, imp_baseimp, imp_valor, imp_cuenta)
     SELECT ?, ?, ?, t.tipo, t.cod, t.por, t.base, t.base * t.por / 100, IFNULL(t.cuenta, '''')
       FROM (SELECT ''IVA'' AS tipo, d.tmp_codiva AS cod, d.tmp_poriva AS por,
                    IF(d.tmp_valort < 0, -1, 1) * ABS(d.tmp_baseimp) AS base, i.puc_gen AS cuenta
               FROM tmp_detalle_inv d
               JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id AND c.tmp_empresa = ?
               LEFT JOIN mae_iva i ON i.empresa = c.tmp_empresa AND i.cod = d.tmp_codiva
              WHERE d.tmp_id = ? AND d.tmp_id_det = ? AND d.tmp_codiva <> ''''
             UNION ALL
             SELECT ''INC'', d.tmp_codico, d.tmp_porico,
                    IF(d.tmp_valort < 0, -1, 1) * ABS(d.tmp_baseimp), o.puc_gen
               FROM tmp_detalle_inv d
               JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id AND c.tmp_empresa = ?
               LEFT JOIN mae_ico o ON o.empresa = c.tmp_empresa AND o.cod = d.tmp_codico
              WHERE d.tmp_id = ? AND d.tmp_id_det = ? AND d.tmp_codico <> ''''
                AND d.tmp_porico > 0) t')
    USING p_cab_id, p_det_id, p_origen, p_empresa, p_tmp_id, p_tmp_id_det, p_empresa, p_tmp_id,
          p_tmp_id_det;
END;
