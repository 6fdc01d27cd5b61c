-- The lines a changed quotation (p_clase 'COT') or order ('PED') keeps,
-- rewritten over their stored line and sale rows: the header p_cab of the
-- year p_anio of the company p_empresa, each entry of p_lineas (one JSON
-- array of {"det", "ven": the stored line's det_id and its sale row's
-- ven_id, "cod", "cantidad", "codiva", "poriva", "inciva", "codico",
-- "porico", "incico", "comenta", "lot", "ser", "valoru", "valort",
-- "valortm", "baseimp", "iva", "concepto", "mon"}) over its line, which carries no
-- cost. An order's line also takes its consumption tax and lot flag (its
-- serial flag, the measures mark, stays as stored), and its production rows are
-- replaced by those of p_filas ({"lotes": [{"det", "lot_fecven",
-- "lot_fecprod", "lot_famp1_id", "lot_famp1_tip", "lot_famp1_texto",
-- "lot_famp1_check", "lot_famp1_combo", "lot_famp1_idimg"}], "medidas":
-- [{"det", "med_cantidad", "med_ancho", "med_ancho_min", "med_alto",
-- "med_alto_min", "med_m2", "med_mando", "med_apertura", "med_nlam",
-- "med_clam", "med_colorr", "med_observa"}]}): the lot rows of its lines
-- with lot 1, the measures of those with serial 1; every kept line is
-- stamped changed by p_usuario (an order's with the date alone, as its new
-- lines are; its creation stamps stay, as the stamps' triggers keep them); its sale row takes the currency, price, totals and
-- concept (an order's also the tax base and tax its taxes are taken from,
-- and its currency total only when "valortm" is given). The lines'
-- taxes go, for the caller to take them again from its capture. For a user
-- with the sales module in that company (fn_kernel_derecho), on a header
-- whose type is of that class (com_cot, com_pedc), inside the
-- caller's transaction, which it neither starts nor commits; a quotation or
-- an order moves no stock or amount, so the month's lock does not apply.
-- Answers one row: halladas, how many of the lines were there with their
-- sale row or with none named (fewer: another user changed the document,
-- and the caller refuses the whole).
CREATE OR REPLACE PROCEDURE sp_kernel_cambiar_lineas(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                     IN p_cab INT UNSIGNED,
                                                     IN p_clase VARCHAR(3),
                                                     IN p_usuario VARCHAR(128),
                                                     IN p_lineas JSON, IN p_filas JSON)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_lineas JSON DEFAULT IFNULL(p_lineas, '[]');
  DECLARE v_columnas TEXT DEFAULT CONCAT(
    ' JSON_TABLE(?, ''$[*]'' COLUMNS (det INT UNSIGNED PATH ''$.det'',',
    ' ven INT UNSIGNED PATH ''$.ven'', cod VARCHAR(100) PATH ''$.cod'',',
    ' cantidad DECIMAL(30, 6) PATH ''$.cantidad'', codiva VARCHAR(50) PATH ''$.codiva'',',
    ' poriva DECIMAL(30, 6) PATH ''$.poriva'', inciva INT PATH ''$.inciva'',',
    ' codico VARCHAR(50) PATH ''$.codico'', porico DECIMAL(30, 6) PATH ''$.porico'',',
    ' incico INT PATH ''$.incico'', comenta VARCHAR(1000) PATH ''$.comenta'',',
    ' lot INT PATH ''$.lot'', ser INT PATH ''$.ser'', valoru DECIMAL(30, 6) PATH ''$.valoru'',',
    ' valort DECIMAL(30, 6) PATH ''$.valort'', valortm DECIMAL(30, 6) PATH ''$.valortm'',',
    ' baseimp DECIMAL(30, 6) PATH ''$.baseimp'',',
    ' iva DECIMAL(30, 6) PATH ''$.iva'', concepto TEXT PATH ''$.concepto'',',
    ' mon VARCHAR(100) PATH ''$.mon'')) j');
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_cambiar_lineas THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_cambiar_lineas;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_cambiar_lineas = FALSE;
    SET @k_kernel_cambiar_lineas = TRUE;
    SAVEPOINT k_kernel_cambiar_lineas;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para cambiar documentos de venta en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio NOT BETWEEN 1900 AND 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  IF IFNULL(p_clase, '') NOT IN ('COT', 'PED') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Clase de documento no válida';
  END IF;
  SET @kc_filas = 0, @kc_tipo = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*), MAX(cab_tip) INTO @kc_filas, @kc_tipo FROM movinv_cab_',
                           p_anio, ' WHERE empresa = ? AND cab_id = ? AND cab_estado <> ''Anulado''',
                           ' FOR UPDATE')
    USING p_empresa, p_cab;
  IF @kc_filas <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El documento fue modificado por otro usuario';
  END IF;
  -- The stored header must be of the class named: the sales right never
  -- rewrites the lines of an invoice, a note or a stock document through
  -- this. A plain read (SELECT ... INTO): a locking one would let a session
  -- holding the type's row hold this.
  SELECT COUNT(*) INTO @kc_filas FROM mae_comprobantes
   WHERE empresa = p_empresa AND com_cod = @kc_tipo
     AND IF(p_clase = 'COT', com_cot, com_pedc) = 1;
  IF @kc_filas = 0 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El documento no es de la clase que se cambia';
  END IF;
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @kc_filas FROM', v_columnas,
                           ' JOIN movinv_det_', p_anio, ' d ON d.cab_id = ? AND d.det_id = j.det',
                           ' LEFT JOIN movinv_ven_', p_anio, ' v ON v.cab_id = d.cab_id',
                           ' AND v.det_id = d.det_id AND v.ven_id = j.ven',
                           ' WHERE j.ven = 0 OR v.ven_id IS NOT NULL FOR UPDATE')
    USING v_lineas, p_cab;
  -- A stored line loaded without a sale row (ven 0) gets a new one, with
  -- the columns the rewrite below sets on a stored one.
  EXECUTE IMMEDIATE CONCAT(
    'INSERT INTO movinv_ven_', p_anio, ' (cab_id, det_id, ven_mon, ven_valuni, ven_valuni_mon,',
    ' ven_total, ven_total_mon, ven_concepto, ven_baseimp, ven_iva_val)',
    ' SELECT d.cab_id, d.det_id, j.mon, j.valoru, j.valoru, j.valort,',
    ' IF(? = ''PED'', IFNULL(j.valortm, 0), j.valort), j.concepto,',
    ' IF(? = ''PED'', j.baseimp, 0), IF(? = ''PED'', j.iva, 0) FROM', v_columnas,
    ' JOIN movinv_det_', p_anio, ' d ON d.cab_id = ? AND d.det_id = j.det WHERE j.ven = 0')
    USING p_clase, p_clase, p_clase, v_lineas, p_cab;
  EXECUTE IMMEDIATE CONCAT(
    'UPDATE movinv_det_', p_anio, ' d JOIN', v_columnas, ' ON j.det = d.det_id',
    ' SET d.det_cod = j.cod, d.det_cantidad = j.cantidad, d.det_cosuni = 0, d.det_total = 0,',
    ' d.det_codiva = j.codiva, d.det_poriva = j.poriva, d.det_inciva = j.inciva,',
    ' d.det_comenta = j.comenta,',
    ' d.det_codico = IF(? = ''PED'', j.codico, d.det_codico),',
    ' d.det_porico = IF(? = ''PED'', j.porico, d.det_porico),',
    ' d.det_incico = IF(? = ''PED'', j.incico, d.det_incico),',
    ' d.det_lot = IF(? = ''PED'', j.lot, d.det_lot),',
    ' d.modif_fecha = IF(? = ''PED'', DATE(teskalf_hora_legal()), teskalf_hora_legal()),',
    ' d.modif_usuario = ?',
    ' WHERE d.cab_id = ?')
    USING v_lineas, p_clase, p_clase, p_clase, p_clase, p_clase, p_usuario, p_cab;
  EXECUTE IMMEDIATE CONCAT(
    'UPDATE movinv_ven_', p_anio, ' v JOIN', v_columnas,
    ' ON j.det = v.det_id AND j.ven = v.ven_id',
    ' SET v.ven_valuni = j.valoru, v.ven_valuni_mon = j.valoru, v.ven_total = j.valort,',
    ' v.ven_total_mon = IF(? = ''PED'', IFNULL(j.valortm, v.ven_total_mon), j.valort),',
    ' v.ven_baseimp = IF(? = ''PED'', j.baseimp, v.ven_baseimp),',
    ' v.ven_iva_val = IF(? = ''PED'', j.iva, v.ven_iva_val),',
    ' v.ven_concepto = j.concepto, v.ven_mon = j.mon',
    ' WHERE v.cab_id = ?')
    USING v_lineas, p_clase, p_clase, p_clase, p_cab;
  EXECUTE IMMEDIATE CONCAT('DELETE i FROM movinv_imp_', p_anio, ' i JOIN', v_columnas,
                           ' ON j.det = i.det_id WHERE i.cab_id = ?')
    USING v_lineas, p_cab;
  IF p_clase = 'PED' THEN
    EXECUTE IMMEDIATE CONCAT('DELETE l FROM movinv_lot_', p_anio, ' l JOIN', v_columnas,
                             ' ON j.det = l.det_id AND j.lot = 1 WHERE l.cab_id = ?')
      USING v_lineas, p_cab;
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO movinv_lot_', p_anio, ' (cab_id, det_id, lot_fecven, lot_fecprod,',
      ' lot_famp1_id, lot_famp1_tip, lot_famp1_texto, lot_famp1_check, lot_famp1_combo,',
      ' lot_famp1_idimg) SELECT ?, f.det, f.fecven, f.fecprod, f.famp1_id, f.famp1_tip,',
      ' f.famp1_texto, f.famp1_check, f.famp1_combo, f.famp1_idimg',
      ' FROM JSON_TABLE(?, ''$.lotes[*]'' COLUMNS (orden FOR ORDINALITY,',
      ' det INT UNSIGNED PATH ''$.det'', fecven DATE PATH ''$.lot_fecven'',',
      ' fecprod DATE PATH ''$.lot_fecprod'', famp1_id BIGINT PATH ''$.lot_famp1_id'',',
      ' famp1_tip VARCHAR(50) PATH ''$.lot_famp1_tip'',',
      ' famp1_texto VARCHAR(2000) PATH ''$.lot_famp1_texto'',',
      ' famp1_check BIGINT PATH ''$.lot_famp1_check'',',
      ' famp1_combo VARCHAR(1000) PATH ''$.lot_famp1_combo'',',
      ' famp1_idimg BIGINT PATH ''$.lot_famp1_idimg'')) f',
      ' JOIN (SELECT DISTINCT det FROM', v_columnas, ' WHERE j.lot = 1) x ON x.det = f.det',
      ' JOIN movinv_det_', p_anio, ' d ON d.cab_id = ? AND d.det_id = f.det ORDER BY f.orden')
      USING p_cab, IFNULL(p_filas, '{}'), v_lineas, p_cab;
    EXECUTE IMMEDIATE CONCAT('DELETE m FROM movinv_med_', p_anio, ' m JOIN', v_columnas,
                             ' ON j.det = m.det_id AND j.ser = 1 WHERE m.cab_id = ?')
      USING v_lineas, p_cab;
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO movinv_med_', p_anio, ' (cab_id, det_id, med_cantidad, med_ancho,',
      ' med_ancho_min, med_alto, med_alto_min, med_m2, med_mando, med_apertura, med_nlam,',
      ' med_clam, med_colorr, med_observa) SELECT ?, f.det, f.cantidad, f.ancho, f.ancho_min,',
      ' f.alto, f.alto_min, f.m2, f.mando, f.apertura, f.nlam, f.clam, f.colorr, f.observa',
      ' FROM JSON_TABLE(?, ''$.medidas[*]'' COLUMNS (orden FOR ORDINALITY,',
      ' det INT UNSIGNED PATH ''$.det'', cantidad DECIMAL(30, 6) PATH ''$.med_cantidad'',',
      ' ancho DECIMAL(30, 6) PATH ''$.med_ancho'',',
      ' ancho_min DECIMAL(30, 6) PATH ''$.med_ancho_min'',',
      ' alto DECIMAL(30, 6) PATH ''$.med_alto'', alto_min DECIMAL(30, 6) PATH ''$.med_alto_min'',',
      ' m2 DECIMAL(30, 6) PATH ''$.med_m2'', mando VARCHAR(200) PATH ''$.med_mando'',',
      ' apertura VARCHAR(200) PATH ''$.med_apertura'', nlam BIGINT PATH ''$.med_nlam'',',
      ' clam VARCHAR(200) PATH ''$.med_clam'', colorr VARCHAR(200) PATH ''$.med_colorr'',',
      ' observa VARCHAR(2000) PATH ''$.med_observa'')) f',
      ' JOIN (SELECT DISTINCT det FROM', v_columnas, ' WHERE j.ser = 1) x ON x.det = f.det',
      ' JOIN movinv_det_', p_anio, ' d ON d.cab_id = ? AND d.det_id = f.det ORDER BY f.orden')
      USING p_cab, IFNULL(p_filas, '{}'), v_lineas, p_cab;
  END IF;
  SELECT @kc_filas AS halladas;
END;
