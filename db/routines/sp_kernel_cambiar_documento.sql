-- The inventory document kernel's change of a stored document over its own id
-- and number (an order or a quotation opened to change):
-- sp_kernel_cambiar_documento(json).
--
-- common::cambiarDocumento sends {"empresa", "fecha" (yyyy-mm-dd, of the
-- document's year), "usuario", "cab_id", "cabeza": {column: value} (the
-- header's columns it changes), "quitadas": [det_id...] (the lines taken
-- off), "laterales" (as sp_kernel_grabar_documento takes them, rows of the
-- document, not of a line), "no_existe", "modificado" (the refusals when the
-- header, or a line taken off, is no longer there)}.
--
-- It checks who asks and the period of the date as the save does
-- (sp_kernel_exigir_documento), locks the
-- header, sets the columns given and the change stamp (the server's clock in
-- Colombian legal time), takes the lines off with their rows in every table
-- that names a line, replaces the document's rows of each side table given,
-- and answers cab_id and numero. The lines kept are the kind's, and so are the
-- new ones, which it writes after the call. Refusals are SQLSTATE 45100
-- (45101 for a closed period); it never ends the caller's transaction.
CREATE OR REPLACE PROCEDURE sp_kernel_cambiar_documento(IN p_doc LONGTEXT CHARSET utf8mb4)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_empresa INT UNSIGNED;
  DECLARE v_fecha DATE;
  DECLARE v_ano INT;
  DECLARE v_cab INT UNSIGNED;
  DECLARE v_sello DATETIME DEFAULT teskalf_hora_legal();
  DECLARE v_quitadas INT;
  DECLARE v_sets, v_json, v_msg LONGTEXT DEFAULT '';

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
  IF JSON_CONTAINS(JSON_EXTRACT(p_doc, '$.laterales[*].linea'), '1') THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'Las filas de una línea no se reemplazan en un cambio';
  END IF;
  CALL sp_kernel_columnas_documento(p_doc);

  -- The stored header, locked, and who may change it.
  IF NOT EXISTS (SELECT 1 FROM information_schema.tables
                  WHERE table_schema = DATABASE() AND table_name = CONCAT('movinv_cab_', v_ano)) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento';
  END IF;
  SET @k_tipo = NULL, @k_numero = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT cab_tip, cab_num INTO @k_tipo, @k_numero FROM movinv_cab_', v_ano,
                           ' WHERE empresa = ? AND cab_id = ? FOR UPDATE')
    USING v_empresa, v_cab;
  IF @k_tipo IS NULL THEN
    SET v_msg = IFNULL(JSON_VALUE(p_doc, '$.no_existe'), 'El documento no existe');
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  CALL sp_kernel_exigir_documento(v_empresa, v_fecha);

  -- The header's columns given, from the JSON as they are.
  FOR c IN (SELECT n FROM JSON_TABLE(JSON_KEYS(p_doc, '$.cabeza'), '$[*]'
                                      COLUMNS (n VARCHAR(64) PATH '$')) k) DO
    SET v_sets = CONCAT(v_sets, 'c.`', c.n, '` = h.`', c.n, '`, ');
    SET v_json = CONCAT(v_json, ', `', c.n, '` LONGTEXT PATH ''$.cabeza."', c.n, '"''');
  END FOR;
  EXECUTE IMMEDIATE CONCAT('UPDATE movinv_cab_', v_ano, ' c JOIN JSON_TABLE(?, ''$'' COLUMNS (',
                           'usuario VARCHAR(400) PATH ''$.usuario''', v_json, ')) h SET ', v_sets,
                           'c.modif_fecha = ?, c.modif_usuario = h.usuario ',
                           'WHERE c.empresa = ? AND c.cab_id = ?')
    USING p_doc, v_sello, v_empresa, v_cab;

  -- The lines taken off, with their rows in every table that names a line.
  SET v_quitadas = IFNULL(JSON_LENGTH(p_doc, '$.quitadas'), 0);
  IF v_quitadas > 0 THEN
    EXECUTE IMMEDIATE CONCAT('DELETE FROM movinv_det_', v_ano, ' WHERE cab_id = ? AND det_id IN ',
                             '(SELECT q FROM JSON_TABLE(?, ''$.quitadas[*]'' ',
                             'COLUMNS (q INT UNSIGNED PATH ''$'')) x)')
      USING v_cab, p_doc;
    IF ROW_COUNT() <> v_quitadas THEN
      SET v_msg = IFNULL(JSON_VALUE(p_doc, '$.modificado'),
                         'El documento fue modificado por otro usuario');
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
    END IF;
    FOR t IN (SELECT 'movinv_ven_' AS p UNION ALL SELECT 'movinv_man_' UNION ALL
              SELECT 'movinv_kwx_' UNION ALL SELECT 'movinv_ser_' UNION ALL
              SELECT 'movinv_lot_' UNION ALL SELECT 'movinv_imp_' UNION ALL
              SELECT 'movinv_med_' UNION ALL SELECT 'movinv_odp_') DO
      EXECUTE IMMEDIATE CONCAT('DELETE FROM ', t.p, v_ano, ' WHERE cab_id = ? AND det_id IN ',
                               '(SELECT q FROM JSON_TABLE(?, ''$.quitadas[*]'' ',
                               'COLUMNS (q INT UNSIGNED PATH ''$'')) x)')
        USING v_cab, p_doc;
    END FOR;
  END IF;

  -- The document's rows of each side table given, replaced.
  FOR t IN (SELECT REPLACE(n, 'YYYY', v_ano) AS n
              FROM JSON_TABLE(p_doc, '$.laterales[*]' COLUMNS (n VARCHAR(64) PATH '$.tabla')) k) DO
    EXECUTE IMMEDIATE CONCAT('DELETE FROM ', t.n, ' WHERE cab_id = ?') USING v_cab;
  END FOR;
  CALL sp_kernel_lineas_documento(p_doc, v_ano,
                                  v_cab, v_sello, 0);

  SELECT v_cab AS cab_id, @k_numero AS numero;
END;
