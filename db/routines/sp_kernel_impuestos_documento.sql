-- The checks of the sales lines' taxes before they are written with a saved
-- document: the caller may save sales documents in the company p_empresa
-- (fn_kernel_derecho: the sales module "5", or the service stations' "E",
-- whose desk saves its invoices through the sales save), and the header
-- p_cab_id of the year p_anio is the company's, of a sales class (the sales
-- right reaches no stock document's taxes), of an open month and not
-- accepted by the authority (fn_kernel_fe_aceptado). Run by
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
  -- The taxes the authority accepted are the document's totals there: none
  -- are written again.
  IF fn_kernel_fe_aceptado(p_empresa, p_anio, p_cab_id) THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede cambiar. Corríjalo con una nota crédito o débito.';
  END IF;
END;

-- Stores the taxes of every line of a newly saved sales document in one go,
-- the rows sp_kernel_impuestos_linea gives one line at a time: p_pares pairs
-- each work line of the capture p_tmp_id (company p_empresa) with the stored
-- line of the header p_cab_id in movinv_imp_<p_anio>, as a JSON array of
-- [tmp_id_det, det_id], in the lines' order; the figures are the stored
-- lines' (sp_kernel_impuestos_leer), the capture's ids only name the pairs.
-- p_origen 'V' sales. The kernel's operation, inside the caller's
-- transaction, which it neither starts nor commits.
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
  SET SESSION group_concat_max_len = 1073741824;
  CALL sp_kernel_impuestos_leer(p_empresa, p_anio, p_cab_id, p_pares);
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

-- The tax rows of the stored lines p_pares names (a JSON array of
-- [anything, det_id], in their order) under the header p_cab_id of the year
-- p_anio, into @ki_filas for sp_kernel_impuestos_escribir: "IVA" when the
-- line has a VAT code (exempt lines at 0 included), "INC" when it has a
-- consumption-tax rate, on its sale row's base (a quotation's: its value
-- without the VAT it includes) with the sign of its value,
-- the value unrounded, with the tax's account. Taken from what is stored,
-- never from the session's own work rows, and a pair whose line is not the
-- header's is refused. Read by a plain read (SELECT ... INTO): a read
-- feeding the INSERT would share-lock the VAT and consumption-tax rows, and
-- a session holding one (sessions read them) would hold the save. Run by
-- the taxes' operations with their rights; sessions do not run it.
CREATE OR REPLACE PROCEDURE sp_kernel_impuestos_leer(IN p_empresa INT UNSIGNED,
                                                     IN p_anio SMALLINT UNSIGNED,
                                                     IN p_cab_id INT UNSIGNED,
                                                     IN p_pares LONGTEXT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_pares TEXT DEFAULT
    'JSON_TABLE(?, ''$[*]'' COLUMNS (orden FOR ORDINALITY, det INT UNSIGNED PATH ''$[1]'')) p';
  SET @ki_ajenas = NULL, @ki_filas = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @ki_ajenas FROM ', v_pares,
                           ' LEFT JOIN movinv_det_', p_anio,
                           ' d ON d.cab_id = ? AND d.det_id = p.det WHERE d.det_id IS NULL')
    USING IFNULL(p_pares, '[]'), p_cab_id;
  IF @ki_ajenas <> 0 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Los impuestos nombran una línea que no es del documento de venta';
  END IF;
  -- A quotation's sale row keeps no base: its base is its value, without
  -- the VAT it includes, cut to the cent as a line's price is reckoned
  -- (value x 10000 / (10000 + rate in hundredths), in cents).
  SET @ki_cot = 0;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @ki_cot FROM movinv_cab_', p_anio, ' c',
                           ' JOIN mae_comprobantes m ON m.empresa = c.empresa',
                           ' AND m.com_cod = c.cab_tip WHERE c.cab_id = ? AND m.com_cot <> 0')
    USING p_cab_id;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT JSON_ARRAYAGG(JSON_OBJECT(''o'', p.orden, ''k'', t.k, ''det'', p.det,',
    ' ''tipo'', t.tipo, ''cod'', t.cod, ''por'', CAST(t.por AS CHAR),',
    ' ''base'', CAST(t.base AS CHAR), ''valor'', CAST(t.base * t.por / 100 AS CHAR),',
    ' ''cuenta'', IFNULL(t.cuenta, ''''))) INTO @ki_filas FROM ', v_pares,
    ' JOIN (SELECT d.det_id, 1 AS k, ''IVA'' AS tipo, d.det_codiva AS cod, d.det_poriva AS por,',
    '   IF(IFNULL(v.ven_total, 0) < 0, -1, 1) * IF(? <> 0, IF(d.det_inciva = 1 AND',
    '   d.det_poriva > 0, CAST(ROUND(ABS(IFNULL(v.ven_total, 0)) * 100) * 10000 AS UNSIGNED) DIV',
    '   CAST(10000 + ROUND(d.det_poriva * 100) AS UNSIGNED),',
    '   ROUND(ABS(IFNULL(v.ven_total, 0)) * 100)) / 100,',
    '   ABS(IFNULL(v.ven_baseimp, 0))) AS base,',
    '   i.puc_gen AS cuenta',
    '  FROM movinv_det_', p_anio, ' d',
    '  LEFT JOIN movinv_ven_', p_anio, ' v ON v.cab_id = d.cab_id AND v.det_id = d.det_id',
    '  LEFT JOIN mae_iva i ON i.empresa = ? AND i.cod = d.det_codiva',
    '  WHERE d.cab_id = ? AND d.det_codiva <> ''''',
    ' UNION ALL',
    ' SELECT d.det_id, 2, ''INC'', d.det_codico, d.det_porico,',
    '   IF(IFNULL(v.ven_total, 0) < 0, -1, 1) * ABS(IFNULL(v.ven_baseimp, 0)), o.puc_gen',
    '  FROM movinv_det_', p_anio, ' d',
    '  LEFT JOIN movinv_ven_', p_anio, ' v ON v.cab_id = d.cab_id AND v.det_id = d.det_id',
    '  LEFT JOIN mae_ico o ON o.empresa = ? AND o.cod = d.det_codico',
    '  WHERE d.cab_id = ? AND d.det_codico <> '''' AND d.det_porico > 0) t',
    ' ON t.det_id = p.det')
    USING IFNULL(p_pares, '[]'), @ki_cot, p_empresa, p_cab_id, p_empresa, p_cab_id;
END;
