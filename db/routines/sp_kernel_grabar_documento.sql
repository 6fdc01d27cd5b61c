-- The inventory document kernel's save on the server:
-- sp_kernel_grabar_documento(json).
--
-- common::grabarDocumento sends the whole document as one bound JSON value:
--   {"empresa", "tipo", "numero", "numerar", "libre", "blanco" (1: a counter
--    of 0 gives a blank number and moves to 1, and a blank typed number is
--    kept), "fecha_sola" (1: the header's crea_fecha and modif_fecha take
--    the stamp's date, with no time), "fecha_sola_lineas" (1: the lines'
--    too), "hora_de" (null, or the cab_id of a
--    header of the company and year, written before in the caller's unit of
--    work, whose cab_hor this header takes), "fecha" (yyyy-mm-dd),
--    "nit", "comenta", "ctrl_tipo", "ctrl_numero" (null: the document's own
--    number), "ctrl_vence" (null: none),
--    "suc", "cen", "proy", "elaboro", "reviso", "aprobo", "usuario",
--    "cabeza": {column: value} (the header columns of its kind, its save
--    token among them), "sin_lineas" (1: a document of no lines, its header
--    and side rows only),
--    "lineas": [{"cod", "bod", "cantidad", "cosuni", "total", "codiva",
--    "poriva", "comenta", "inv", "ser", "lot", "c": {column: value}}],
--    "series": [{"l" (the line's index), "serie", "marca", "motor", "chasis",
--    "color", "anof", "anom"}], "lotes": [{"l", "lote", "fecprod", "fecven",
--    "cantidad"}], "laterales": [{"tabla" (movinv_ven_YYYY...), "linea" (its
--    rows name a line), "columnas": [names], "filas": [{"l", "c": {column:
--    value}}], "numero" (null, or the column of each row that takes the
--    document's number)}]}
-- Every row of one table carries the same columns, those its list names; a
-- column of its kind is a plain name, never one the kernel sets (the keys,
-- the stamps). A side table of all years (the invoice registry
-- movinv_rel_facturas, movinv_leg) takes no rows of a line: the kernel names
-- the document in it by cab_ano and cab_id, and its "empresa" column, which
-- it must carry, is the document's company.
--
-- It checks, before it writes anything, who asks (the company's access row
-- and an option of a module that writes the type's class, or an
-- administrator or the installation: sp_kernel_exigir_documento), the
-- year's tables, the period lock of the date, and the number: the type's
-- counter (sys_numeracion, locked until the caller's transaction ends; the
-- header's numbering trigger moves it on) or the typed number with that row
-- locked, so two saves of one number are checked one after the other, and,
-- with "libre", refused when the year's documents carry it. Then it writes
-- the header, the lines, their serials and lots and each side table, one set
-- statement a table (JSON_TABLE into INSERT ... SELECT), stamped with the
-- server's clock in Colombian legal time, sets p_cab_id and answers one row
-- a line, in the lines' order: cab_id, numero, det_id (one row with det_id
-- NULL for a document of no lines; none with "responde" 0, for a
-- routine that saves through it and answers its own caller).
--
-- A refusal is SQLSTATE 45100 with the text to show, 45101 for a closed
-- period and 45102 for a number already used (its text ends with that
-- document's date). After a failure the session's @kernel_paso names the
-- step it came at ('periodo', 'numero', 'cabeza', 'lineas', 'series',
-- 'lotes', or 'lateral' and the side table's index), for the caller's
-- message, and from the header on @kernel_numero the number it took. It runs only inside the caller's transaction and never
-- ends it: a refusal comes before any write, and a failure while writing is
-- undone by the caller's rollback. No table of the call's own is made (a
-- temporary table made and dropped at each call is DDL on every node of a
-- cluster); each statement reads the JSON itself.
CREATE OR REPLACE PROCEDURE sp_kernel_grabar_documento(IN p_doc LONGTEXT CHARSET utf8mb4,
                                                       OUT p_cab_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_empresa INT UNSIGNED;
  DECLARE v_tipo VARCHAR(400);
  DECLARE v_numero VARCHAR(400);
  DECLARE v_fecha DATE;
  DECLARE v_ano INT;
  DECLARE v_cab INT UNSIGNED;
  DECLARE v_sello DATETIME DEFAULT teskalf_hora_legal();
  DECLARE v_sello_cab DATETIME
    DEFAULT IF(IFNULL(JSON_VALUE(p_doc, '$.fecha_sola'), 0) <> 0, DATE(v_sello), v_sello);
  DECLARE v_sello_lineas DATETIME
    DEFAULT IF(IFNULL(JSON_VALUE(p_doc, '$.fecha_sola_lineas'), 0) <> 0, DATE(v_sello), v_sello);
  DECLARE v_hora TIME;
  DECLARE v_lineas INT;
  DECLARE v_cols, v_sel, v_sql LONGTEXT DEFAULT '';
  -- A set INSERT waits for its table's auto-increment lock; chosen as a
  -- deadlock's victim there, InnoDB rolls the transaction back but the server
  -- names it a failure to read the counter. It is the deadlock it is, so the
  -- caller's unit of work runs again, as after any other.
  DECLARE EXIT HANDLER FOR 1467
    RESIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213,
      MESSAGE_TEXT = 'Deadlock found when trying to get lock; try restarting transaction';
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_grabar_documento THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_grabar_documento;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_grabar_documento = FALSE;
    SET @k_kernel_grabar_documento = TRUE;
    SAVEPOINT k_kernel_grabar_documento;
  END;

  IF NOT (@@in_transaction = 1 OR @@autocommit = 0) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El documento se graba dentro de una transacción';
  END IF;
  IF p_doc IS NULL OR NOT JSON_VALID(p_doc) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El documento no es válido';
  END IF;
  SET v_empresa = JSON_VALUE(p_doc, '$.empresa');
  SET v_tipo = IFNULL(JSON_VALUE(p_doc, '$.tipo'), '');
  SET v_fecha = JSON_VALUE(p_doc, '$.fecha');
  SET v_ano = YEAR(v_fecha);
  SET v_lineas = IFNULL(JSON_LENGTH(p_doc, '$.lineas'), 0);
  IF v_empresa IS NULL OR v_fecha IS NULL OR v_ano NOT BETWEEN 1000 AND 9999 THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El documento no es válido';
  END IF;
  IF v_lineas = 0 AND IFNULL(JSON_VALUE(p_doc, '$.sin_lineas'), 0) = 0 THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'Faltan datos para completar la grabación';
  END IF;

  SET @kernel_paso = 'periodo';
  CALL sp_kernel_exigir_documento(v_empresa, v_tipo, v_fecha);
  CALL sp_kernel_columnas_documento(p_doc);
  -- A new document's state is one its callers give a new document, byte for
  -- byte: 'Activo' (the column's default), 'Proceso' (a production order in
  -- progress), 'Fabrica' (a batch plant's dispatch made) and 'Anulado' (the
  -- historic sales import's voided documents). The other states ('Retorno',
  -- 'Factura', a void's 'Anulado') are the named operations' on a stored
  -- document; any other text would be a state no list or report knows.
  IF JSON_EXISTS(p_doc, '$.cabeza.cab_estado')
     AND NOT IFNULL(CAST(JSON_VALUE(p_doc, '$.cabeza.cab_estado') AS BINARY)
                      IN ('Activo', 'Proceso', 'Fabrica', 'Anulado'), FALSE) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El estado de un documento nuevo no es válido';
  END IF;
  -- The number.
  SET @kernel_paso = 'numero';
  CALL sp_kernel_numerar_documento(v_empresa, v_tipo, JSON_VALUE(p_doc, '$.numero'),
                                   IFNULL(JSON_VALUE(p_doc, '$.numerar'), 0) <> 0,
                                   IFNULL(JSON_VALUE(p_doc, '$.libre'), 0) <> 0,
                                   IFNULL(JSON_VALUE(p_doc, '$.blanco'), 0) <> 0, v_ano, v_numero);

  -- The header, with the columns of its kind. Its time is the clock's, or
  -- the one a header written before it carries, read from that stored row.
  SET @kernel_numero = v_numero;
  SET @kernel_paso = 'cabeza';
  SET v_hora = TIME(v_sello);
  IF JSON_VALUE(p_doc, '$.hora_de') IS NOT NULL THEN
    SET @k_hora_de = NULL;
    EXECUTE IMMEDIATE CONCAT('SELECT cab_hor INTO @k_hora_de FROM movinv_cab_', v_ano,
                             ' WHERE cab_id = ? AND empresa = ?')
      USING JSON_VALUE(p_doc, '$.hora_de'), v_empresa;
    IF @k_hora_de IS NULL THEN
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El documento no es válido';
    END IF;
    SET v_hora = @k_hora_de;
  END IF;
  -- Every value read from the JSON as text is written through an expression
  -- (CONCAT of it): the server copies a JSON_TABLE text column into a
  -- smaller text column (cab_comenta, cab_forma_pago are TEXT) as its length
  -- modulo the column's limit, without a word, where an expression's value
  -- that does not fit is refused, as a direct write is. The lines and the
  -- side rows are written alike.
  FOR c IN (SELECT n FROM JSON_TABLE(JSON_KEYS(p_doc, '$.cabeza'), '$[*]'
                                      COLUMNS (n VARCHAR(64) PATH '$')) k) DO
    SET v_cols = CONCAT(v_cols, ', `', c.n, '`');
    SET v_sel = CONCAT(v_sel, ', CONCAT(h.`', c.n, '`)');
    SET v_sql = CONCAT(v_sql, ', `', c.n, '` LONGTEXT PATH ''$.cabeza."', c.n, '"''');
  END FOR;
  EXECUTE IMMEDIATE CONCAT(
    'INSERT INTO movinv_cab_', v_ano, ' (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, ',
    'cab_comenta, cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, cab_suc, cab_cen, cab_proy, ',
    'cab_elaboro, cab_reviso, cab_aprobo, crea_fecha, crea_usuario, modif_fecha, modif_usuario',
    v_cols,
    ') SELECT ?, ?, ?, ?, ?, h.nit, CONCAT(h.comenta), h.ctrl_tipo, IFNULL(h.ctrl_numero, ?), ',
    'h.ctrl_vence, ',
    'h.suc, h.cen, h.proy, h.elaboro, h.reviso, h.aprobo, ?, h.usuario, ?, h.usuario', v_sel,
    ' FROM JSON_TABLE(?, ''$'' COLUMNS (nit BIGINT UNSIGNED PATH ''$.nit'', ',
    'comenta LONGTEXT PATH ''$.comenta'', ctrl_tipo VARCHAR(400) PATH ''$.ctrl_tipo'', ',
    'ctrl_numero VARCHAR(400) PATH ''$.ctrl_numero'', ctrl_vence VARCHAR(20) PATH ''$.ctrl_vence'', ',
    'suc VARCHAR(400) PATH ''$.suc'', cen VARCHAR(400) PATH ''$.cen'', ',
    'proy VARCHAR(400) PATH ''$.proy'', elaboro VARCHAR(400) PATH ''$.elaboro'', ',
    'reviso VARCHAR(400) PATH ''$.reviso'', aprobo VARCHAR(400) PATH ''$.aprobo'', ',
    'usuario VARCHAR(400) PATH ''$.usuario''', v_sql, ')) h')
    USING v_empresa, v_tipo, v_numero, v_fecha, v_hora, v_numero, v_sello_cab, v_sello_cab,
          p_doc;
  SET v_cab = LAST_INSERT_ID();

  CALL sp_kernel_lineas_documento(p_doc, v_ano, v_cab, v_numero, v_sello_lineas, 0);

  -- The cab_id, the number and each line's det_id, in the lines' order.
  SET p_cab_id = v_cab;
  IF IFNULL(JSON_VALUE(p_doc, '$.responde'), 1) <> 0 THEN
    IF v_lineas = 0 THEN
      SELECT v_cab AS cab_id, v_numero AS numero, NULL AS det_id;
    ELSE
      EXECUTE IMMEDIATE CONCAT('SELECT ? AS cab_id, ? AS numero, det_id FROM movinv_det_', v_ano,
                               ' WHERE cab_id = ? ORDER BY det_id')
        USING v_cab, v_numero, v_cab;
    END IF;
  END IF;
END;

-- Refuses (45100) a session's user without the right to write inventory
-- documents of the type p_tipo in the company p_empresa: an administrator, the
-- installation, or a user with the company's access row and an option of a
-- module whose desks write documents of the type's class in that company. A
-- sales type (quotation, order, delivery note, invoice, note) is the sales
-- module's ("5"), the point of sale's ("P"), the service stations' ("E",
-- whose sales become invoices) and production's ("6": the batch plant's
-- dispatches become delivery notes); any other type also the stock module's
-- ("4"), the workshop's ("S") and the tools' ("Y": the imports and the
-- year-end closing). A type that is not there (a stored
-- document not found) asks the same as one that is not of sales. The rights'
-- copies (sys_usuarios, sys_permisos, which no session reads or locks) and
-- mae_comprobantes, which no session writes but the administrator, are read
-- as they are.
CREATE OR REPLACE PROCEDURE sp_kernel_exigir_empresa(IN p_empresa INT UNSIGNED,
                                                     IN p_tipo VARCHAR(400))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_venta BOOLEAN DEFAULT FALSE;
  -- A plain read (SELECT ... INTO): a subquery of a SET would lock the
  -- type's row, and a session holding it would hold every save.
  SELECT IFNULL(MAX(com_cot <> 0 OR com_pedc <> 0 OR com_rem <> 0 OR com_fac <> 0 OR com_not <> 0),
                FALSE)
    INTO v_venta
    FROM mae_comprobantes WHERE empresa = p_empresa AND com_cod = p_tipo;
  IF NOT (fn_kernel_derecho(p_empresa, '')
          OR (EXISTS (SELECT 1 FROM sys_permisos
                       WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'emp'
                         AND op_id_1 = '' AND op_id_2 = '' AND op_com = '')
              AND EXISTS (SELECT 1 FROM sys_permisos
                           WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                             AND (LEFT(op_id_1, 1) IN ('5', 'P', 'E', '6')
                                  OR (NOT v_venta AND LEFT(op_id_1, 1) IN ('4', 'S', 'Y')))))) THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para grabar documentos en la empresa';
  END IF;
END;

-- Whether the session's user may write inventory documents of the type
-- p_tipo in the company p_empresa (sp_kernel_exigir_empresa), the year has
-- its tables and the period of p_fecha is open; refuses otherwise (45100,
-- 45101 for the period).
CREATE OR REPLACE PROCEDURE sp_kernel_exigir_documento(IN p_empresa INT UNSIGNED,
                                                       IN p_tipo VARCHAR(400), IN p_fecha DATE)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_kernel_exigir_empresa(p_empresa, p_tipo);
  CALL sp_kernel_exigir_tabla(CONCAT('movinv_cab_', YEAR(p_fecha)));
  -- The voucher kernel's own lock check: a document posts its voucher in
  -- the same period, and no document is a closing one.
  CALL sp_kernel_exigir_periodo(p_empresa, p_fecha, FALSE);
END;

-- Refuses (45100) a document whose tables or columns of its kind are not
-- plain names, or name what the kernel sets itself, whose NIT or line
-- figures are no plain numbers, or whose rows of a side table of all years
-- are of another company.
CREATE OR REPLACE PROCEDURE sp_kernel_columnas_documento(IN p_doc LONGTEXT CHARSET utf8mb4)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_msg VARCHAR(500);
  DECLARE v_malo VARCHAR(64);
  -- The first name refused, each list read by one statement (a loop over
  -- the names opened a cursor for each list, most of the check's time).
  SET v_malo = (
    SELECT IFNULL(LEFT(c.n, 64), '')
      FROM (SELECT n, 0 AS anios FROM JSON_TABLE(JSON_KEYS(p_doc, '$.cabeza'), '$[*]'
                                                  COLUMNS (n VARCHAR(200) PATH '$')) k
            UNION ALL
            SELECT k.n, k.t IN ('movinv_rel_facturas', 'movinv_leg')
              FROM JSON_TABLE(p_doc, '$.laterales[*]'
                              COLUMNS (t VARCHAR(200) PATH '$.tabla',
                                       NESTED PATH '$.columnas[*]'
                                         COLUMNS (n VARCHAR(200) PATH '$'))) k
             WHERE k.n IS NOT NULL
            UNION ALL
            SELECT n, 0 FROM JSON_TABLE(p_doc, '$.laterales[*]'
                                        COLUMNS (n VARCHAR(200) PATH '$.numero')) k
             WHERE n IS NOT NULL
            UNION ALL
            SELECT n, 0 FROM JSON_TABLE(JSON_KEYS(p_doc, '$.lineas[0].c'), '$[*]'
                                        COLUMNS (n VARCHAR(200) PATH '$')) k) c
     WHERE c.n IS NULL OR c.n NOT REGEXP '^[a-z0-9_]{1,64}$'
        OR c.n IN ('cab_id', 'det_id', 'crea_fecha', 'crea_usuario', 'modif_fecha',
                   'modif_usuario')
        OR (c.n = 'empresa' AND NOT c.anios) OR (c.n = 'cab_ano' AND c.anios)
     LIMIT 1);
  IF v_malo IS NOT NULL THEN
    SET v_msg = CONCAT('Columna no válida en el documento: ', v_malo);
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  SET v_malo = (
    SELECT IFNULL(LEFT(t.n, 64), '')
      FROM JSON_TABLE(p_doc, '$.laterales[*]'
                      COLUMNS (n VARCHAR(200) PATH '$.tabla', l INT PATH '$.linea')) t
     WHERE IFNULL(t.n, '') NOT IN ('movinv_ven_YYYY', 'movinv_fpg_YYYY', 'movinv_ent_YYYY',
                                   'movinv_man_YYYY', 'movinv_kwx_YYYY', 'movinv_ser_YYYY',
                                   'movinv_lot_YYYY', 'movinv_quorvantis_YYYY', 'movinv_imp_YYYY',
                                   'movinv_med_YYYY', 'movinv_ccm_YYYY', 'movinv_odp_YYYY',
                                   'movinv_rel_facturas', 'movinv_leg')
        OR (t.n IN ('movinv_rel_facturas', 'movinv_leg') AND IFNULL(t.l, 0) <> 0)
     LIMIT 1);
  IF v_malo IS NOT NULL THEN
    SET v_msg = CONCAT('Tabla no válida en el documento: ', v_malo);
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  -- The header's NIT and the lines' figures as the server reads them: a
  -- NIT of digits that fits the third parties' (14), figures of digits and a
  -- decimal point (no exponent, which a cast would take as a power of ten).
  -- A change gives its NIT among the header's columns.
  IF NOT (IFNULL(JSON_VALUE(p_doc, '$.nit'), '0') REGEXP '^[0-9]{1,14}$')
     OR NOT (IFNULL(JSON_VALUE(p_doc, '$.cabeza.cab_nit'), '0') REGEXP '^[0-9]{1,14}$') THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El NIT del documento no es válido';
  END IF;
  SET @k_linea = NULL, @k_campo = NULL;
  SELECT k.orden, CASE WHEN NOT (IFNULL(k.cantidad, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$') THEN 'Cantidad'
                       WHEN NOT (IFNULL(k.cosuni, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$') THEN 'Costo Unitario'
                       WHEN NOT (IFNULL(k.total, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$') THEN 'Total'
                       ELSE '% IVA' END
    INTO @k_linea, @k_campo
    FROM JSON_TABLE(p_doc, '$.lineas[*]'
                    COLUMNS (orden FOR ORDINALITY, cantidad VARCHAR(100) PATH '$.cantidad',
                             cosuni VARCHAR(100) PATH '$.cosuni', total VARCHAR(100) PATH '$.total',
                             poriva VARCHAR(100) PATH '$.poriva')) k
   WHERE NOT (IFNULL(k.cantidad, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$')
      OR NOT (IFNULL(k.cosuni, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$')
      OR NOT (IFNULL(k.total, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$')
      OR NOT (IFNULL(k.poriva, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$')
   ORDER BY k.orden LIMIT 1;
  IF @k_linea IS NOT NULL THEN
    SET v_msg = CONCAT('El valor de ', @k_campo, ' de la línea ', @k_linea,
                       ' no es un número válido');
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  -- A row of a side table of all years is of the document's company; the
  -- rows are read only when the document has such a table (read for every
  -- side row, the sale rows of a 2,000-line note took 5 ms).
  IF EXISTS (SELECT 1 FROM JSON_TABLE(p_doc, '$.laterales[*]'
                                      COLUMNS (t VARCHAR(200) PATH '$.tabla')) k
              WHERE k.t IN ('movinv_rel_facturas', 'movinv_leg'))
     AND EXISTS (SELECT 1
                   FROM JSON_TABLE(p_doc, '$.laterales[*]'
                                   COLUMNS (t VARCHAR(200) PATH '$.tabla',
                                            NESTED PATH '$.filas[*]'
                                              COLUMNS (f FOR ORDINALITY,
                                                       e VARCHAR(100) PATH '$.c.empresa'))) k
                  WHERE k.t IN ('movinv_rel_facturas', 'movinv_leg') AND k.f IS NOT NULL
                    AND NOT (k.e <=> CAST(JSON_VALUE(p_doc, '$.empresa') AS CHAR))) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'Una fila del documento es de otra empresa';
  END IF;
  CALL sp_kernel_cifras_documento(p_doc);
END;

-- Refuses (45100) a value given for a number column of the document's kind
-- (the header's, the lines' "c", a side table's rows) that is no plain
-- number, whatever its JSON type: written as it is given, a text or a JSON
-- number 1e3 was stored as 1000. Each list is read by one statement whose
-- columns are the number columns it names (their names were checked as plain
-- names before), so a line of many costs one reading of the document.
CREATE OR REPLACE PROCEDURE sp_kernel_cifras_documento(IN p_doc LONGTEXT CHARSET utf8mb4)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_cols, v_cual, v_donde LONGTEXT;
  DECLARE v_msg VARCHAR(500);
  -- The fixed ones besides the lines' figures: the lines' warehouse and
  -- marks, and the line each serial, lot and side row names, and a lot's
  -- quantity and a serial's years.
  SET @k_campo = (
    SELECT x.campo FROM (
      SELECT CONCAT('la línea ', k.o) AS campo, k.o AS o
        FROM JSON_TABLE(p_doc, '$.lineas[*]'
                        COLUMNS (o FOR ORDINALITY, bod VARCHAR(100) PATH '$.bod',
                                 inv VARCHAR(100) PATH '$.inv', ser VARCHAR(100) PATH '$.ser',
                                 lot VARCHAR(100) PATH '$.lot')) k
       WHERE NOT (CONCAT_WS(',', IFNULL(k.bod, '0'), IFNULL(k.inv, '0'), IFNULL(k.ser, '0'),
                            IFNULL(k.lot, '0')) REGEXP '^[0-9]{1,9}(,[0-9]{1,9}){3}$')
      UNION ALL
      SELECT CONCAT('la serie ', k.o), k.o
        FROM JSON_TABLE(p_doc, '$.series[*]'
                        COLUMNS (o FOR ORDINALITY, l VARCHAR(100) PATH '$.l',
                                 anof VARCHAR(100) PATH '$.anof',
                                 anom VARCHAR(100) PATH '$.anom')) k
       WHERE NOT (CONCAT_WS(',', IFNULL(k.l, '0'), IFNULL(k.anof, '0'), IFNULL(k.anom, '0'))
                  REGEXP '^[0-9]{1,9}(,-?[0-9]{1,9}){2}$')
      UNION ALL
      SELECT CONCAT('el lote ', k.o), k.o
        FROM JSON_TABLE(p_doc, '$.lotes[*]'
                        COLUMNS (o FOR ORDINALITY, l VARCHAR(100) PATH '$.l',
                                 cantidad VARCHAR(100) PATH '$.cantidad')) k
       WHERE NOT (IFNULL(k.l, '0') REGEXP '^[0-9]{1,9}$')
          OR NOT (IFNULL(k.cantidad, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$')
      UNION ALL
      SELECT CONCAT('la fila ', k.f, ' de ', k.t), k.f
        FROM JSON_TABLE(p_doc, '$.laterales[*]'
                        COLUMNS (t VARCHAR(64) PATH '$.tabla',
                                 NESTED PATH '$.filas[*]'
                                   COLUMNS (f FOR ORDINALITY, l VARCHAR(100) PATH '$.l'))) k
       WHERE k.f IS NOT NULL AND NOT (IFNULL(k.l, '0') REGEXP '^[0-9]{1,9}$')) x
     LIMIT 1);
  IF @k_campo IS NOT NULL THEN
    SET v_msg = CONCAT('Un valor de ', @k_campo, ' no es un número válido');
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  -- The header's.
  SET @k_campo = NULL;
  SELECT k.n INTO @k_campo
    FROM JSON_TABLE(JSON_KEYS(p_doc, '$.cabeza'), '$[*]' COLUMNS (n VARCHAR(64) PATH '$')) k
    JOIN information_schema.columns c
      ON c.table_schema = DATABASE() AND c.table_name = 'movinv_cab_tpl' AND c.column_name = k.n
   WHERE c.numeric_precision IS NOT NULL
     AND NOT (IFNULL(JSON_VALUE(p_doc, CONCAT('$.cabeza."', k.n, '"')), '0')
              REGEXP '^-?[0-9]+([.][0-9]+)?$')
   LIMIT 1;
  IF @k_campo IS NOT NULL THEN
    SET v_msg = CONCAT('El valor de ', @k_campo, ' del documento no es un número válido');
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  -- The lines' and each side table's rows: one JSON_TABLE of their number
  -- columns, the first row and column refused.
  FOR t IN (SELECT 'movinv_det_tpl' AS tabla, '$.lineas' AS ruta,
                   JSON_KEYS(p_doc, '$.lineas[0].c') AS nombres, 'la línea ' AS fila,
                   '' AS de
            UNION ALL
            SELECT IF(k.t LIKE '%YYYY', CONCAT(LEFT(k.t, CHAR_LENGTH(k.t) - 4), 'tpl'), k.t),
                   CONCAT('$.laterales[', k.i - 1, '].filas'),
                   JSON_EXTRACT(p_doc, CONCAT('$.laterales[', k.i - 1, '].columnas')),
                   'la fila ', CONCAT(' de ', k.t)
              FROM JSON_TABLE(p_doc, '$.laterales[*]'
                              COLUMNS (i FOR ORDINALITY, t VARCHAR(64) PATH '$.tabla')) k) DO
    SET v_cols = NULL, v_cual = NULL, v_donde = NULL;
    SELECT GROUP_CONCAT(CONCAT('`', k.n, '` LONGTEXT PATH ''$.c."', k.n, '"''') SEPARATOR ', '),
           GROUP_CONCAT(CONCAT('IF(NOT (IFNULL(j.`', k.n, '`, ''0'') REGEXP ',
                               '''^-?[0-9]+([.][0-9]+)?$''), ''', k.n, ''', NULL)')
                        SEPARATOR ', '),
           GROUP_CONCAT(CONCAT('NOT (IFNULL(j.`', k.n, '`, ''0'') REGEXP ',
                               '''^-?[0-9]+([.][0-9]+)?$'')') SEPARATOR ' OR ')
      INTO v_cols, v_cual, v_donde
      FROM JSON_TABLE(IFNULL(t.nombres, '[]'), '$[*]' COLUMNS (n VARCHAR(64) PATH '$')) k
      JOIN information_schema.columns c
        ON c.table_schema = DATABASE() AND c.table_name = t.tabla AND c.column_name = k.n
     WHERE c.numeric_precision IS NOT NULL;
    IF v_cols IS NOT NULL THEN
      SET @k_linea = NULL, @k_campo = NULL;
      EXECUTE IMMEDIATE CONCAT('SELECT j.l, CONCAT_WS('','', ', v_cual, ') INTO @k_linea, ',
                               '@k_campo FROM JSON_TABLE(?, ''', t.ruta, '[*]'' COLUMNS (',
                               'l FOR ORDINALITY, ', v_cols, ')) j WHERE ', v_donde,
                               ' ORDER BY j.l LIMIT 1')
        USING p_doc;
      IF @k_linea IS NOT NULL THEN
        SET v_msg = CONCAT('El valor de ', SUBSTRING_INDEX(@k_campo, ',', 1), ' de ', t.fila,
                           @k_linea, t.de, ' no es un número válido');
        SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
      END IF;
    END IF;
  END FOR;
END;

-- The document's number into p_numero: the type's counter when p_numerar,
-- else the typed one, with the type's counter row locked either way until
-- the caller's transaction ends; with p_libre, or for an electronic
-- invoice's type whatever p_libre says, refused (45102) when the year's
-- documents carry it. With p_blanco a counter of 0 gives a blank
-- number and moves to 1 (the header's trigger moves only the number it
-- gives), and a blank typed number is kept; otherwise both are refused.
CREATE OR REPLACE PROCEDURE sp_kernel_numerar_documento(IN p_empresa INT UNSIGNED,
                                                        IN p_tipo VARCHAR(400),
                                                        IN p_typed VARCHAR(400),
                                                        IN p_numerar BOOLEAN, IN p_libre BOOLEAN,
                                                        IN p_blanco BOOLEAN,
                                                        IN p_ano INT, OUT p_numero VARCHAR(400))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_filas INT;
  DECLARE v_prox BIGINT UNSIGNED;
  DECLARE v_com BIGINT;
  DECLARE v_electronica BOOLEAN;
  DECLARE v_msg VARCHAR(500);
  -- An electronic invoice's type (an invoice type with the authority's
  -- technical key): the authority takes one invoice of a number, so a second
  -- document of one number is refused whatever p_libre says.
  SELECT MAX(com_prox), IFNULL(MAX(com_fac <> 0 AND TRIM(com_fe_cltec) <> ''), FALSE)
    INTO v_com, v_electronica
    FROM mae_comprobantes WHERE empresa = p_empresa AND com_cod = p_tipo;
  IF p_numerar AND IFNULL(v_com, 0) = 0 AND NOT p_blanco THEN
    SET v_msg = CONCAT('El comprobante ', TRIM(TRAILING ' ' FROM p_tipo),
                       ' no tiene numeración automática');
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  IF v_com IS NULL THEN
    SET v_msg = CONCAT('El comprobante ', TRIM(TRAILING ' ' FROM p_tipo), ' no existe en la empresa');
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  SELECT COUNT(*), MAX(prox) INTO v_filas, v_prox
    FROM sys_numeracion WHERE empresa = p_empresa AND com_cod = p_tipo FOR UPDATE;
  IF v_filas <> 1 THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'No existe el contador com_prox en mae_comprobantes';
  END IF;
  IF p_numerar THEN
    IF IFNULL(v_prox, 0) = 0 AND NOT p_blanco THEN
      SET v_msg = CONCAT('El comprobante ', TRIM(TRAILING ' ' FROM p_tipo),
                         ' no tiene numeración automática');
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
    END IF;
    IF IFNULL(v_prox, 0) = 0 THEN
      SET p_numero = '';
      UPDATE sys_numeracion SET prox = 1 WHERE empresa = p_empresa AND com_cod = p_tipo;
      UPDATE mae_comprobantes SET com_prox = 1
       WHERE empresa = p_empresa AND com_cod = p_tipo AND com_prox = 0;
    ELSE
      SET p_numero = v_prox;
    END IF;
  ELSE
    SET p_numero = TRIM(TRAILING ' ' FROM IFNULL(p_typed, ''));
    IF TRIM(p_numero) = '' AND NOT p_blanco THEN
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = '** Debe dar un número de comprobante **';
    END IF;
    -- A typed number may carry letters, blanks, signs, dashes and points as
    -- the company's own numbering writes them; not a quote or a control
    -- character no numbering gives (it cuts the number in every list, report
    -- and file that names it). Its trailing blanks go: the number is handed
    -- on to the document's voucher and read back by the electronic support
    -- document and the numbering control, which take a number of digits
    -- only; the server compares texts blank-filled, so no lookup by type and
    -- number tells the two apart.
    IF p_numero REGEXP '[[:cntrl:]''"`]' THEN
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El número de comprobante no es válido';
    END IF;
  END IF;
  IF p_libre OR (v_electronica AND p_numero <> '') THEN
    SET @k_fecha = NULL;
    EXECUTE IMMEDIATE CONCAT('SET @k_fecha = (SELECT DATE_FORMAT(cab_fec, ''%Y/%m/%d'') ',
                             'FROM movinv_cab_', p_ano, ' WHERE empresa = ? AND cab_tip = ? ',
                             'AND cab_num = ? LIMIT 1)')
      USING p_empresa, p_tipo, p_numero;
    IF @k_fecha IS NOT NULL THEN
      SET v_msg = CONCAT('El Tipo y Número de comprobante ya existe en el año de proceso con fecha ',
                         @k_fecha);
      SIGNAL SQLSTATE '45102' SET MESSAGE_TEXT = v_msg;
    END IF;
  END IF;
END;

-- The lines of the document p_doc, their serials and lots and its side rows,
-- under the header p_cab of the year p_ano and number p_numero; the lines'
-- det_id follow those the header held before (p_desde: the highest), so a
-- changed document's new lines are matched to its rows by their order as a
-- new one's are.
CREATE OR REPLACE PROCEDURE sp_kernel_lineas_documento(IN p_doc LONGTEXT CHARSET utf8mb4,
                                                       IN p_ano INT, IN p_cab INT UNSIGNED,
                                                       IN p_numero VARCHAR(400),
                                                       IN p_sello DATETIME,
                                                       IN p_desde INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_cols, v_sel, v_json LONGTEXT DEFAULT '';
  DECLARE v_lineas, v_i, v_n INT DEFAULT 0;
  DECLARE v_tabla VARCHAR(64);
  DECLARE v_anios BOOLEAN;
  DECLARE v_numcol VARCHAR(64);
  DECLARE v_msg VARCHAR(200);
  -- The lines just written, each with its index in the document's lines.
  DECLARE v_ids LONGTEXT;

  SET v_lineas = IFNULL(JSON_LENGTH(p_doc, '$.lineas'), 0);
  IF v_lineas = 0 THEN
    -- A document of no lines: only its side rows of the document come.
    SET v_ids = '(SELECT NULL AS det_id, NULL AS n) d';
  ELSE
    FOR c IN (SELECT n FROM JSON_TABLE(JSON_KEYS(p_doc, '$.lineas[0].c'), '$[*]'
                                        COLUMNS (n VARCHAR(64) PATH '$')) k) DO
      SET v_cols = CONCAT(v_cols, ', `', c.n, '`');
      SET v_sel = CONCAT(v_sel, ', CONCAT(j.`', c.n, '`)');
      SET v_json = CONCAT(v_json, ', `', c.n, '` LONGTEXT PATH ''$.c."', c.n, '"''');
    END FOR;
    SET @kernel_paso = 'lineas';
    -- A stock line names a product of the document's company and, where it
    -- names a warehouse, one of the company's: any other is a row no stock
    -- card, count or report can name. Warehouse 0 is the forms' own "none"
    -- (an order's line, a transport charge), and a line that is no stock
    -- line (a service, a text) names what its form gave.
    SET @k_ajena = NULL;
    EXECUTE IMMEDIATE CONCAT(
      'SET @k_ajena = (SELECT j.orden FROM movinv_cab_', p_ano, ' h ',
      'JOIN JSON_TABLE(?, ''$.lineas[*]'' COLUMNS (orden FOR ORDINALITY, ',
      'cod VARCHAR(400) PATH ''$.cod'', bod INT PATH ''$.bod'', inv INT PATH ''$.inv'')) j ',
      'WHERE h.cab_id = ? AND IFNULL(j.inv, 0) <> 0 ',
      'AND (NOT EXISTS (SELECT 1 FROM mae_productos p WHERE p.empresa = h.empresa ',
      'AND p.art_codigo = j.cod) OR IFNULL(j.bod, 0) <> 0 AND NOT EXISTS (SELECT 1 ',
      'FROM mae_bodegas b WHERE b.empresa = h.empresa AND b.cod = j.bod)) ',
      'ORDER BY j.orden LIMIT 1)')
      USING p_doc, p_cab;
    IF @k_ajena IS NOT NULL THEN
      SET v_msg = CONCAT('La línea ', @k_ajena,
                         ' nombra un producto o una bodega que la empresa no tiene');
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
    END IF;
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO movinv_det_', p_ano, ' (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, ',
      'det_total, det_codiva, det_poriva, det_comenta, det_inv, det_ser, det_lot, crea_fecha, ',
      'crea_usuario, modif_fecha, modif_usuario', v_cols, ') ',
      'SELECT ?, j.cod, j.bod, j.cantidad, j.cosuni, j.total, j.codiva, j.poriva, CONCAT(j.comenta), ',
      'j.inv, j.ser, j.lot, ?, ?, ?, ?', v_sel, ' FROM JSON_TABLE(?, ''$.lineas[*]'' COLUMNS (',
      'orden FOR ORDINALITY, cod VARCHAR(400) PATH ''$.cod'', bod INT PATH ''$.bod'', ',
      'cantidad VARCHAR(100) PATH ''$.cantidad'', cosuni VARCHAR(100) PATH ''$.cosuni'', ',
      'total VARCHAR(100) PATH ''$.total'', codiva VARCHAR(400) PATH ''$.codiva'', ',
      'poriva VARCHAR(100) PATH ''$.poriva'', comenta LONGTEXT PATH ''$.comenta'', ',
      'inv INT PATH ''$.inv'', ser INT PATH ''$.ser'', lot INT PATH ''$.lot''', v_json,
      ')) j ORDER BY j.orden')
      USING p_cab, p_sello, JSON_VALUE(p_doc, '$.usuario'), p_sello, JSON_VALUE(p_doc, '$.usuario'),
            p_doc;
    IF ROW_COUNT() <> v_lineas THEN
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'Las líneas grabadas no corresponden a las de la captura';
    END IF;
    SET v_ids = CONCAT('(SELECT det_id, ROW_NUMBER() OVER (ORDER BY det_id) - 1 AS n FROM movinv_det_',
                       p_ano, ' WHERE cab_id = ', p_cab, ' AND det_id > ', p_desde, ') d');
  END IF;

  IF IFNULL(JSON_LENGTH(p_doc, '$.series'), 0) > 0 THEN
    SET @kernel_paso = 'series';
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO movinv_ser_', p_ano, ' (cab_id, det_id, ser_serie, ser_marca, ser_motor, ',
      'ser_chasis, ser_color, ser_anof, ser_anom) SELECT ?, d.det_id, j.serie, j.marca, j.motor, ',
      'j.chasis, j.color, j.anof, j.anom FROM JSON_TABLE(?, ''$.series[*]'' COLUMNS (',
      'orden FOR ORDINALITY, l INT PATH ''$.l'', serie VARCHAR(400) PATH ''$.serie'', ',
      'marca VARCHAR(400) PATH ''$.marca'', motor VARCHAR(400) PATH ''$.motor'', ',
      'chasis VARCHAR(400) PATH ''$.chasis'', color VARCHAR(400) PATH ''$.color'', ',
      'anof BIGINT PATH ''$.anof'', anom BIGINT PATH ''$.anom'')) j LEFT JOIN ', v_ids,
      ' ON d.n = j.l ORDER BY j.orden')
      USING p_cab, p_doc;
  END IF;
  IF IFNULL(JSON_LENGTH(p_doc, '$.lotes'), 0) > 0 THEN
    SET @kernel_paso = 'lotes';
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO movinv_lot_', p_ano, ' (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, ',
      'lot_cantidad) SELECT ?, d.det_id, j.lote, j.fecprod, j.fecven, j.cantidad ',
      'FROM JSON_TABLE(?, ''$.lotes[*]'' COLUMNS (orden FOR ORDINALITY, l INT PATH ''$.l'', ',
      'lote VARCHAR(400) PATH ''$.lote'', fecprod VARCHAR(20) PATH ''$.fecprod'', ',
      'fecven VARCHAR(20) PATH ''$.fecven'', cantidad VARCHAR(100) PATH ''$.cantidad'')) j ',
      'LEFT JOIN ', v_ids, ' ON d.n = j.l ORDER BY j.orden')
      USING p_cab, p_doc;
  END IF;

  -- Each side table of its kind; one of all years names the document by its
  -- year, and the column a side table's "numero" names takes the document's
  -- number.
  SET v_n = IFNULL(JSON_LENGTH(p_doc, '$.laterales'), 0);
  WHILE v_i < v_n DO
    SET v_tabla = JSON_VALUE(p_doc, CONCAT('$.laterales[', v_i, '].tabla'));
    SET v_anios = v_tabla IN ('movinv_rel_facturas', 'movinv_leg');
    SET v_tabla = REPLACE(v_tabla, 'YYYY', p_ano);
    SET v_numcol = JSON_VALUE(p_doc, CONCAT('$.laterales[', v_i, '].numero'));
    SET @kernel_paso = CONCAT('lateral ', v_i);
    IF IFNULL(JSON_LENGTH(p_doc, CONCAT('$.laterales[', v_i, '].filas')), 0) > 0 THEN
      SET v_cols = '', v_sel = '', v_json = '';
      FOR c IN (SELECT n FROM JSON_TABLE(JSON_EXTRACT(p_doc, CONCAT('$.laterales[', v_i, '].columnas')),
                                          '$[*]' COLUMNS (n VARCHAR(64) PATH '$')) k) DO
        SET v_cols = CONCAT(v_cols, ', `', c.n, '`');
        SET v_sel = CONCAT(v_sel, ', CONCAT(j.`', c.n, '`)');
        SET v_json = CONCAT(v_json, ', `', c.n, '` LONGTEXT PATH ''$.c."', c.n, '"''');
      END FOR;
      IF v_numcol IS NOT NULL THEN
        SET v_cols = CONCAT(v_cols, ', `', v_numcol, '`');
        SET v_sel = CONCAT(v_sel, ', ', QUOTE(p_numero));
      END IF;
      IF v_anios THEN
        EXECUTE IMMEDIATE CONCAT(
          'INSERT INTO ', v_tabla, ' (cab_id, cab_ano', v_cols, ') SELECT ?, ?', v_sel,
          ' FROM JSON_TABLE(?, ''$.laterales[', v_i, '].filas[*]'' COLUMNS (orden FOR ORDINALITY',
          v_json, ')) j ORDER BY j.orden')
          USING p_cab, p_ano, p_doc;
      ELSEIF IFNULL(JSON_VALUE(p_doc, CONCAT('$.laterales[', v_i, '].linea')), 0) <> 0 THEN
        EXECUTE IMMEDIATE CONCAT(
          'INSERT INTO ', v_tabla, ' (cab_id, det_id', v_cols, ') SELECT ?, d.det_id', v_sel,
          ' FROM JSON_TABLE(?, ''$.laterales[', v_i, '].filas[*]'' COLUMNS (orden FOR ORDINALITY, ',
          'l INT PATH ''$.l''', v_json, ')) j LEFT JOIN ', v_ids, ' ON d.n = j.l ORDER BY j.orden')
          USING p_cab, p_doc;
      ELSE
        EXECUTE IMMEDIATE CONCAT(
          'INSERT INTO ', v_tabla, ' (cab_id', v_cols, ') SELECT ?', v_sel,
          ' FROM JSON_TABLE(?, ''$.laterales[', v_i, '].filas[*]'' COLUMNS (orden FOR ORDINALITY',
          v_json, ')) j ORDER BY j.orden')
          USING p_cab, p_doc;
      END IF;
    END IF;
    SET v_i = v_i + 1;
  END WHILE;
END;
