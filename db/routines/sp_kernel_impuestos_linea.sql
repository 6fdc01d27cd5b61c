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
  -- The rows are read first by a plain read (SELECT ... INTO), then written:
  -- a read feeding the INSERT would share-lock the VAT and consumption-tax
  -- rows, and a session holding one (sessions read them) would hold the save.
  SELECT JSON_ARRAYAGG(JSON_OBJECT('o', 1, 'k', t.k, 'det', p_det_id, 'tipo', t.tipo,
                                   'cod', t.cod, 'por', CAST(t.por AS CHAR),
                                   'base', CAST(t.base AS CHAR),
                                   'valor', CAST(t.base * t.por / 100 AS CHAR),
                                   'cuenta', IFNULL(t.cuenta, '')))
    INTO @ki_filas
    FROM (SELECT 1 AS k, 'IVA' AS tipo, d.tmp_codiva AS cod, d.tmp_poriva AS por,
                 IF(d.tmp_valort < 0, -1, 1) * ABS(d.tmp_baseimp) AS base, i.puc_gen AS cuenta
            FROM tmp_detalle_inv d
            JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id AND c.tmp_empresa = p_empresa
            LEFT JOIN mae_iva i ON i.empresa = c.tmp_empresa AND i.cod = d.tmp_codiva
           WHERE d.tmp_id = p_tmp_id AND d.tmp_id_det = p_tmp_id_det AND d.tmp_codiva <> ''
          UNION ALL
          SELECT 2, 'INC', d.tmp_codico, d.tmp_porico,
                 IF(d.tmp_valort < 0, -1, 1) * ABS(d.tmp_baseimp), o.puc_gen
            FROM tmp_detalle_inv d
            JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id AND c.tmp_empresa = p_empresa
            LEFT JOIN mae_ico o ON o.empresa = c.tmp_empresa AND o.cod = d.tmp_codico
           WHERE d.tmp_id = p_tmp_id AND d.tmp_id_det = p_tmp_id_det AND d.tmp_codico <> ''
             AND d.tmp_porico > 0) t;
  CALL sp_kernel_impuestos_escribir(p_anio, p_cab_id, p_origen, @ki_filas);
END;
