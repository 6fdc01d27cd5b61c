-- The inventory document kernel's change of a stored document over its own id
-- and number (an order or a quotation opened to change):
-- sp_kernel_cambiar_documento(json).
--
-- common::cambiarDocumento sends {"empresa", "fecha" (yyyy-mm-dd, of the
-- document's year), "usuario", "cab_id", "cabeza": {column: value} (the
-- header's columns it changes), "quitadas": [det_id...] (the lines taken
-- off), "lineas", "series", "lotes" (the new lines, as
-- sp_kernel_grabar_documento takes them; none when the kind writes them),
-- "laterales" (as sp_kernel_grabar_documento takes them; rows of a line only
-- with new lines given, and they are theirs), "no_existe", "modificado" (the
-- refusals when the header, or a line taken off, is no longer there; a
-- "modificado" of null deletes the lines taken off with no such refusal),
-- "fecha_sola" (1: the change stamp modif_fecha is the date only),
-- "fecha_sola_lineas" (1: the new lines' stamps are the date only),
-- "quitadas_sin_filas" (1: the lines taken off leave their rows of the
-- other tables)}.
--
-- It locks the header and checks who asks and the period as the save does
-- (sp_kernel_exigir_documento) on the stored type and date, and the period
-- of a new date given in "cabeza" (of the same year); the type and number
-- given there must be the stored ones. It takes no column of the state or
-- the marks that the kernel's named operations write, and changes nothing
-- of a document whose electronic record the authority accepted. Then it sets the columns given and
-- the change stamp (the server's clock in Colombian legal time), takes the lines off with their rows in every table
-- that names a line, writes the new lines after the kept ones (their det_id
-- above the document's highest) with their serials and lots, replaces the
-- document's rows of each side table given (a table of lines keeps the kept
-- lines' rows and takes the new lines'; one given with "agregar" keeps its
-- stored rows and takes the rows given; a table of all years is the
-- document's by cab_ano and cab_id), and answers one row a new line, in
-- their order: cab_id, numero, det_id (one row with det_id NULL when none
-- came). The lines kept are the kind's to rewrite (sp_kernel_cambiar_lineas).
-- Refusals are SQLSTATE 45100
-- (45101 for a closed period), with @kernel_paso set as the save sets it;
-- it never ends the caller's transaction.
CREATE OR REPLACE PROCEDURE sp_kernel_cambiar_documento(IN p_doc LONGTEXT CHARSET utf8mb4)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_empresa INT UNSIGNED;
  DECLARE v_fecha DATE;
  DECLARE v_nueva DATE;
  DECLARE v_ano INT;
  DECLARE v_cab INT UNSIGNED;
  DECLARE v_sello DATETIME DEFAULT teskalf_hora_legal();
  DECLARE v_sello_cab DATETIME
    DEFAULT IF(IFNULL(JSON_VALUE(p_doc, '$.fecha_sola'), 0) <> 0, DATE(v_sello), v_sello);
  DECLARE v_sello_lineas DATETIME
    DEFAULT IF(IFNULL(JSON_VALUE(p_doc, '$.fecha_sola_lineas'), 0) <> 0, DATE(v_sello), v_sello);
  DECLARE v_quitadas INT;
  DECLARE v_desde INT UNSIGNED;
  DECLARE v_sets, v_json, v_msg LONGTEXT DEFAULT '';
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_cambiar_documento THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_cambiar_documento;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_cambiar_documento = FALSE;
    SET @k_kernel_cambiar_documento = TRUE;
    SAVEPOINT k_kernel_cambiar_documento;
  END;

  IF NOT (@@in_transaction = 1 OR @@autocommit = 0) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El documento se graba dentro de una transacción';
  END IF;
  IF p_doc IS NULL OR NOT JSON_VALID(p_doc) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El documento no es válido';
  END IF;
  SET v_empresa = JSON_VALUE(p_doc, '$.empresa');
  SET v_fecha = JSON_VALUE(p_doc, '$.fecha');
  SET v_ano = YEAR(v_fecha);
  SET v_cab = JSON_VALUE(p_doc, '$.cab_id');
  IF v_empresa IS NULL OR v_fecha IS NULL OR v_ano NOT BETWEEN 1000 AND 9999 OR v_cab IS NULL THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El documento no es válido';
  END IF;
  SET @kernel_paso = 'cabeza';
  IF IFNULL(JSON_LENGTH(p_doc, '$.lineas'), 0) = 0
     AND JSON_CONTAINS(JSON_EXTRACT(p_doc, '$.laterales[*].linea'), '1') THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'Las filas de una línea no se reemplazan en un cambio';
  END IF;
  CALL sp_kernel_columnas_documento(p_doc);

  -- The stored header, locked, and who may change it.
  CALL sp_kernel_exigir_tabla(CONCAT('movinv_cab_', v_ano));
  SET @k_tipo = NULL, @k_numero = NULL, @k_fecha = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT cab_tip, cab_num, cab_fec INTO @k_tipo, @k_numero, @k_fecha ',
                           'FROM movinv_cab_', v_ano, ' WHERE empresa = ? AND cab_id = ? FOR UPDATE')
    USING v_empresa, v_cab;
  IF @k_tipo IS NULL THEN
    SET v_msg = IFNULL(JSON_VALUE(p_doc, '$.no_existe'), 'El documento no existe');
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  -- The stored document decides its right and its period, and a new date
  -- given is of its year and of an open period too. Its type and number are
  -- its key: the header's columns given may repeat them, never change them
  -- (the renumbering does).
  IF (JSON_EXISTS(p_doc, '$.cabeza.cab_tip')
      AND NOT (TRIM(JSON_VALUE(p_doc, '$.cabeza.cab_tip')) <=> TRIM(@k_tipo)))
     OR (JSON_EXISTS(p_doc, '$.cabeza.cab_num')
         AND NOT (TRIM(JSON_VALUE(p_doc, '$.cabeza.cab_num')) <=> TRIM(@k_numero)))
     OR JSON_EXISTS(p_doc, '$.cabeza.cab_ano') THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'El tipo y el número de un documento grabado no cambian';
  END IF;
  -- The state and the marks of a document are its named operations' (the
  -- void, the reactivation, the legalisation and its giving back, the
  -- order's steps, the customer's branch, the validated flag, the costs'
  -- exchange rate, the save's token): a change neither voids, revives nor
  -- marks it. Its callers (the order's and the quotation's change) send
  -- none of them.
  IF EXISTS (SELECT 1 FROM JSON_TABLE(JSON_KEYS(p_doc, '$.cabeza'), '$[*]'
                                      COLUMNS (n VARCHAR(64) PATH '$')) k
              WHERE k.n IN ('cab_estado', 'cab_estado_fab', 'cab_leg_tip', 'cab_leg_num',
                            'cab_num_fac', 'cab_num_rem', 'cab_ctrl_doc', 'cab_ctrl_num',
                            'cab_nit_suc', 'cab_bod2', 'cab_forma_pago', 'cab_trm',
                            'cab_token')) THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'El estado y las marcas de un documento grabado no cambian con su cambio';
  END IF;
  CALL sp_kernel_exigir_documento(v_empresa, @k_tipo, @k_fecha);
  -- What the authority accepted is final: its parties, amounts and lines
  -- (and the rest of what it was accepted with) are corrected by a note.
  IF fn_kernel_fe_aceptado(v_empresa, v_ano, v_cab) THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede cambiar. Corríjalo con una nota crédito o débito.';
  END IF;
  IF JSON_EXISTS(p_doc, '$.cabeza.cab_fec') THEN
    SET v_nueva = JSON_VALUE(p_doc, '$.cabeza.cab_fec');
    IF v_nueva IS NULL OR YEAR(v_nueva) <> v_ano THEN
      SET v_msg = CONCAT('La fecha del documento debe ser del año ', v_ano);
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
    END IF;
    CALL sp_kernel_exigir_periodo(v_empresa, v_nueva, FALSE);
  END IF;

  -- The header's columns given, from the JSON as they are, each through an
  -- expression: a JSON_TABLE text column copied as it is into a smaller text
  -- column keeps its length modulo the column's limit, without a word
  -- (sp_kernel_grabar_documento).
  FOR c IN (SELECT n FROM JSON_TABLE(JSON_KEYS(p_doc, '$.cabeza'), '$[*]'
                                      COLUMNS (n VARCHAR(64) PATH '$')) k) DO
    SET v_sets = CONCAT(v_sets, 'c.`', c.n, '` = CONCAT(h.`', c.n, '`), ');
    SET v_json = CONCAT(v_json, ', `', c.n, '` LONGTEXT PATH ''$.cabeza."', c.n, '"''');
  END FOR;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', v_ano, ' c JOIN JSON_TABLE(?, ''$'' COLUMNS (',
                           'usuario VARCHAR(400) PATH ''$.usuario''', v_json, ')) h SET ', v_sets,
                           'c.modif_fecha = ?, c.modif_usuario = h.usuario ',
                           'WHERE c.empresa = ? AND c.cab_id = ?')
    USING p_doc, v_sello_cab, v_empresa, v_cab;

  -- The lines taken off, with their rows in every table that names a line
  -- unless the kind leaves those.
  SET v_quitadas = IFNULL(JSON_LENGTH(p_doc, '$.quitadas'), 0);
  IF v_quitadas > 0 THEN
    -- The list read once into a derived table: as a plain subquery the
    -- server read the document's whole JSON again for each stored row.
    EXECUTE IMMEDIATE CONCAT('DELETE FROM movinv_det_', v_ano, ' WHERE cab_id = ? AND det_id IN ',
                             '(SELECT x.q FROM (SELECT DISTINCT q FROM JSON_TABLE(?, ',
                             '''$.quitadas[*]'' COLUMNS (q INT UNSIGNED PATH ''$'')) j) x)')
      USING v_cab, p_doc;
    -- A "modificado" of null: the kind deletes what it lists with no count.
    IF ROW_COUNT() <> v_quitadas
       AND IFNULL(JSON_TYPE(JSON_EXTRACT(p_doc, '$.modificado')), '') <> 'NULL' THEN
      SET v_msg = IFNULL(JSON_VALUE(p_doc, '$.modificado'),
                         'El documento fue modificado por otro usuario');
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
    END IF;
    IF IFNULL(JSON_VALUE(p_doc, '$.quitadas_sin_filas'), 0) = 0 THEN
      FOR t IN (SELECT 'movinv_ven_' AS p UNION ALL SELECT 'movinv_man_' UNION ALL
                SELECT 'movinv_kwx_' UNION ALL SELECT 'movinv_ser_' UNION ALL
                SELECT 'movinv_lot_' UNION ALL SELECT 'movinv_imp_' UNION ALL
                SELECT 'movinv_med_' UNION ALL SELECT 'movinv_odp_') DO
        EXECUTE IMMEDIATE CONCAT('DELETE FROM ', t.p, v_ano, ' WHERE cab_id = ? AND det_id IN ',
                                 '(SELECT x.q FROM (SELECT DISTINCT q FROM JSON_TABLE(?, ',
                                 '''$.quitadas[*]'' COLUMNS (q INT UNSIGNED PATH ''$'')) j) x)')
          USING v_cab, p_doc;
      END FOR;
    END IF;
  END IF;

  -- The document's rows of each side table given, replaced, but a table of
  -- lines' (the rows given there are the new lines') and one given to add
  -- to ("agregar"), whose stored rows stay.
  FOR t IN (SELECT n, IFNULL(l, 0) AS l
              FROM JSON_TABLE(p_doc, '$.laterales[*]'
                              COLUMNS (n VARCHAR(64) PATH '$.tabla', l INT PATH '$.linea',
                                       a INT PATH '$.agregar')) k
             WHERE IFNULL(a, 0) = 0) DO
    IF t.n IN ('movinv_rel_facturas', 'movinv_leg') THEN
      EXECUTE IMMEDIATE CONCAT('DELETE FROM ', t.n, ' WHERE cab_ano = ? AND cab_id = ?')
        USING v_ano, v_cab;
    ELSEIF t.l = 0 THEN
      EXECUTE IMMEDIATE CONCAT('DELETE FROM ', REPLACE(t.n, 'YYYY', v_ano), ' WHERE cab_id = ?')
        USING v_cab;
    END IF;
  END FOR;

  -- The new lines after the kept ones, then the side rows.
  SET @k_desde = 0;
  EXECUTE IMMEDIATE CONCAT('SELECT IFNULL(MAX(det_id), 0) INTO @k_desde FROM movinv_det_', v_ano,
                           ' WHERE cab_id = ?')
    USING v_cab;
  SET v_desde = @k_desde;
  CALL sp_kernel_lineas_documento(p_doc, v_ano, v_cab, @k_numero, v_sello_lineas, v_desde);

  IF IFNULL(JSON_LENGTH(p_doc, '$.lineas'), 0) = 0 THEN
    SELECT v_cab AS cab_id, @k_numero AS numero, NULL AS det_id;
  ELSE
    EXECUTE IMMEDIATE CONCAT('SELECT ? AS cab_id, ? AS numero, det_id FROM movinv_det_', v_ano,
                             ' WHERE cab_id = ? AND det_id > ? ORDER BY det_id')
      USING v_cab, @k_numero, v_cab, v_desde;
  END IF;
END;
