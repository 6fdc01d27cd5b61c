-- The checks of the sales lines' taxes before they are written with a saved
-- document: the caller may save sales documents in the company p_empresa
-- (fn_kernel_derecho: the sales module "5", or the service stations' "E",
-- whose desk saves its invoices through the sales save), and the header
-- p_cab_id of the year p_anio is the company's, of a sales class (the sales
-- right reaches no stock document's taxes) and of an open month. Run by
-- the taxes' operations with their rights; sessions do not run it.
CREATE OR REPLACE PROCEDURE sp_kernel_impuestos_cabeza(IN p_empresa INT UNSIGNED,
                                                       IN p_anio SMALLINT UNSIGNED,
                                                       IN p_cab_id INT UNSIGNED,
                                                       IN p_origen CHAR(1))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF NOT (fn_kernel_derecho(p_empresa, '5') OR fn_kernel_derecho(p_empresa, 'E')) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para grabar documentos de venta en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  IF p_origen IS NULL OR p_origen <> 'V' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Origen de impuestos inválido';
  END IF;
  SET @ki_bloqueo = NULL, @ki_tipo = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT teskalfbloqueo(empresa, YEAR(cab_fec), MONTH(cab_fec)), cab_tip',
                           ' INTO @ki_bloqueo, @ki_tipo FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_id = ?')
    USING p_empresa, p_cab_id;
  IF @ki_bloqueo IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento de venta ya no existe';
  END IF;
  -- A plain read of the type (SELECT ... INTO): a session holding its row
  -- holds no save.
  SELECT COUNT(*) INTO @ki_venta FROM mae_comprobantes
   WHERE empresa = p_empresa AND com_cod = @ki_tipo
     AND (com_cot <> 0 OR com_pedc <> 0 OR com_rem <> 0 OR com_fac <> 0 OR com_not <> 0);
  IF @ki_venta = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento no es de venta';
  END IF;
  IF @ki_bloqueo = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes del documento de venta está bloqueado';
  END IF;
END;

-- Stores the taxes of every line of a newly saved sales document in one go,
-- the rows sp_kernel_impuestos_linea gives one line at a time: p_pares pairs
-- each work line of the capture p_tmp_id (company p_empresa) with the stored
-- line of the header p_cab_id in movinv_imp_<p_anio>, as a JSON array of
-- [tmp_id_det, det_id], in the lines' order. p_origen 'V' sales. The
-- kernel's operation, inside the caller's transaction, which it neither
-- starts nor commits.
CREATE OR REPLACE PROCEDURE sp_kernel_impuestos_documento(
    IN p_empresa INT UNSIGNED, IN p_anio SMALLINT UNSIGNED, IN p_tmp_id BIGINT UNSIGNED,
    IN p_cab_id INT UNSIGNED, IN p_pares LONGTEXT, IN p_origen CHAR(1))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_gcl BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_gcl;
    IF @k_kernel_impuestos_documento THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_impuestos_documento;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_impuestos_documento = FALSE;
    SET @k_kernel_impuestos_documento = TRUE;
    SAVEPOINT k_kernel_impuestos_documento;
  END;
  CALL sp_kernel_impuestos_cabeza(p_empresa, p_anio, p_cab_id, p_origen);
  -- The rows are read first by a plain read (SELECT ... INTO), then written:
  -- a read feeding the INSERT would share-lock the VAT and consumption-tax
  -- rows, and a session holding one (sessions read them) would hold the save.
  SET SESSION group_concat_max_len = 1073741824;
  SELECT JSON_ARRAYAGG(JSON_OBJECT('o', p.orden, 'k', t.k, 'det', p.det, 'tipo', t.tipo,
                                   'cod', t.cod, 'por', CAST(t.por AS CHAR),
                                   'base', CAST(t.base AS CHAR),
                                   'valor', CAST(t.base * t.por / 100 AS CHAR),
                                   'cuenta', IFNULL(t.cuenta, '')))
    INTO @ki_filas
    FROM JSON_TABLE(p_pares, '$[*]' COLUMNS (orden FOR ORDINALITY,
                                            tmp BIGINT UNSIGNED PATH '$[0]',
                                            det INT UNSIGNED PATH '$[1]')) p
    JOIN (SELECT d.tmp_id_det, 1 AS k, 'IVA' AS tipo, d.tmp_codiva AS cod, d.tmp_poriva AS por,
                 IF(d.tmp_valort < 0, -1, 1) * ABS(d.tmp_baseimp) AS base, i.puc_gen AS cuenta
            FROM tmp_detalle_inv d
            JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id AND c.tmp_empresa = p_empresa
            LEFT JOIN mae_iva i ON i.empresa = c.tmp_empresa AND i.cod = d.tmp_codiva
           WHERE d.tmp_id = p_tmp_id AND d.tmp_codiva <> ''
          UNION ALL
          SELECT d.tmp_id_det, 2, 'INC', d.tmp_codico, d.tmp_porico,
                 IF(d.tmp_valort < 0, -1, 1) * ABS(d.tmp_baseimp), o.puc_gen
            FROM tmp_detalle_inv d
            JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id AND c.tmp_empresa = p_empresa
            LEFT JOIN mae_ico o ON o.empresa = c.tmp_empresa AND o.cod = d.tmp_codico
           WHERE d.tmp_id = p_tmp_id AND d.tmp_codico <> '' AND d.tmp_porico > 0) t
      ON t.tmp_id_det = p.tmp;
  SET SESSION group_concat_max_len = v_gcl;
  CALL sp_kernel_impuestos_escribir(p_anio, p_cab_id, p_origen, @ki_filas);
END;

-- The tax rows read by a taxes' operation, written under the header
-- p_cab_id of the year p_anio in the order they were read (run with the
-- operations' rights; sessions do not run it).
CREATE OR REPLACE PROCEDURE sp_kernel_impuestos_escribir(IN p_anio SMALLINT UNSIGNED,
                                                         IN p_cab_id INT UNSIGNED,
                                                         IN p_origen CHAR(1),
                                                         IN p_filas LONGTEXT)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  EXECUTE IMMEDIATE CONCAT(
    'INSERT INTO movinv_imp_', p_anio, ' (cab_id, det_id, imp_origen, imp_tipotot, imp_codimp,',
    ' imp_porimp, imp_baseimp, imp_valor, imp_cuenta)',
    ' SELECT ?, j.det, ?, j.tipo, j.cod, j.por, j.base, j.valor, j.cuenta',
    ' FROM JSON_TABLE(?, ''$[*]'' COLUMNS (o INT PATH ''$.o'', k INT PATH ''$.k'',',
    ' det INT UNSIGNED PATH ''$.det'', tipo VARCHAR(100) PATH ''$.tipo'',',
    ' cod VARCHAR(100) PATH ''$.cod'', por VARCHAR(100) PATH ''$.por'',',
    ' base VARCHAR(100) PATH ''$.base'', valor VARCHAR(100) PATH ''$.valor'',',
    ' cuenta VARCHAR(100) PATH ''$.cuenta'')) j ORDER BY j.o, j.k')
    USING p_cab_id, p_origen, IFNULL(p_filas, '[]');
END;
