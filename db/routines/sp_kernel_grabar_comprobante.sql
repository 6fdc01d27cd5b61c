-- The voucher kernel's save on the server: sp_kernel_grabar_comprobante(json).
--
-- common::grabarComprobante sends the whole voucher as one bound JSON value:
--   {"empresa", "origen", "origen_id", "tipo", "numero", "numerar", "libre"
--    (0: a typed number another voucher carries is stored again), "blanco"
--    (1: a counter of 0 gives a blank number and moves to 1; a new voucher's
--    blank typed number is kept blank), "repite" (the counter's number the
--    user chose to store again though the year holds it; null: none),
--    "valores_libres" (1: lines of any value, zero or negative, stored as
--    the capture holds them), "sin_lineas"
--    (1: a new voucher posted as its source left it: no lines, its header
--    alone, or lines of no value), "plan"
--    (1: every line's account checked against the chart, a stored line
--    given back as it is stored too), "fecha"
--    (yyyy-mm-dd), "id" (0 new), "fecha_original" (a change: the stored date),
--    "usuario", "tercero", "concepto", "elaboro", "reviso", "aprobo", "token"
--    (null: none), "quitadas": [lmov_id...], "lineas": [{"id" (0 new),
--    "orden" (lmov_orden as the document numbers its lines, repeats too;
--    null: the line's place in the list, 1 to N), "cuenta", "tercero",
--    "sucursal", "centro", "proyecto", "concepto", "debito", "credito",
--    "tiplin", "fpago", "doc": {"tipo", "numero",
--    "vence", "emision"} | null, "bas": {"base", "por"} | null, "bco": {"tipo",
--    "numero", "propio" (numbered by the voucher), "fecha", "beneficiario"} |
--    null, "beneficiario" (the party the line's income was received for;
--    null: none, or as a stored line keeps it)}]}
-- and the routine checks everything before it writes anything: who asks
-- (an administrator of this database, an account with global privileges
-- (the installation), or a user who may enter the company and holds what its
-- origin asks, fn_kernel_derecho_comprobante, for a change of the stored
-- voucher's origin and type too), the year's
-- tables, the period lock of the date and of the stored date (the closing and
-- the opening balances pass a locked month), the stored voucher and its
-- lines, the values, the year's chart (every line not kept as it was stored
-- posts to a movement account), the number (a new voucher's from the type's
-- counter, sys_numeracion, locked until the caller's transaction ends; the
-- header's numbering trigger moves it on; a change keeps its number or takes
-- a typed one, never none) and the balance of what will be stored. Then
-- it writes the header, removes the lines taken out, rewrites the stored lines that changed
-- and adds the new ones with their document, base and bank rows, one set
-- statement a table, stamped with Colombian legal time of the server's clock,
-- and answers the voucher's id and number and each line's lmov_id in order.
-- A line is named everywhere by its place in the list ("la línea 3"), and
-- its rows are hung on it by that place, never by lmov_orden, which several
-- lines may share.
--
-- The year's table names go into the statements by CONCAT, never by REPLACE
-- of a 'YYYY' in a literal written in pieces ('...' '...'): the server's
-- REPLACE rewrites such a literal in place, so the routine's next call on the
-- connection, for another year, wrote into the first call's year tables.
--
-- A refusal is SQLSTATE 45100 with the text to show (45101 for a closed
-- period). It runs only inside the caller's transaction and never ends it:
-- a refusal leaves nothing written because every check comes first, and a
-- failure while writing is undone by the caller's rollback. The rights'
-- copies (sys_usuarios, sys_permisos) and mysql.global_priv are read as they
-- are: no session can write, lock or hide them behind a temporary table of
-- its own.
CREATE OR REPLACE PROCEDURE sp_kernel_grabar_comprobante(IN p_comprobante LONGTEXT CHARSET utf8mb4)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_empresa INT UNSIGNED;
  DECLARE v_tipo VARCHAR(400);
  DECLARE v_origen VARCHAR(400);
  DECLARE v_numero VARCHAR(400);
  DECLARE v_numerar BOOLEAN;
  DECLARE v_numerado BOOLEAN DEFAULT FALSE;
  DECLARE v_fecha DATE;
  DECLARE v_id INT UNSIGNED;
  DECLARE v_nuevo BOOLEAN;
  DECLARE v_ano INT;
  DECLARE v_guardada DATE;
  DECLARE v_tipo_guardado VARCHAR(20);
  DECLARE v_admin BOOLEAN;
  DECLARE v_cierre BOOLEAN;
  DECLARE v_prox BIGINT UNSIGNED;
  DECLARE v_filas INT;
  DECLARE v_max INT UNSIGNED;
  DECLARE v_msg VARCHAR(500);
  DECLARE v_lineas TEXT;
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
    IF @k_kernel_grabar_comprobante THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_grabar_comprobante;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_grabar_comprobante = FALSE;
    SET @k_kernel_grabar_comprobante = TRUE;
    SAVEPOINT k_kernel_grabar_comprobante;
  END;
  -- No step yet: a failure before the header is the number's, never the
  -- step an earlier call on this session was left at.
  SET @kernel_paso = '';

  IF NOT (@@in_transaction = 1 OR @@autocommit = 0) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El comprobante se graba dentro de una transacción';
  END IF;
  IF p_comprobante IS NULL OR NOT JSON_VALID(p_comprobante) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El comprobante no es válido';
  END IF;
  -- Its ids and marks of digits, whatever their JSON type (a number 1e3
  -- is read as 1000 by a cast or a JSON_TABLE column of a number type).
  IF NOT (JSON_VALUE(p_comprobante, '$.empresa') REGEXP '^[0-9]{1,10}$')
     OR NOT (IFNULL(JSON_VALUE(p_comprobante, '$.origen_id'), '0') REGEXP '^[0-9]{1,19}$')
     OR NOT (IFNULL(JSON_VALUE(p_comprobante, '$.id'), '0') REGEXP '^[0-9]{1,10}$')
     OR NOT (IFNULL(JSON_VALUE(p_comprobante, '$.numerar'), '0') REGEXP '^[01]$')
     OR NOT (IFNULL(JSON_VALUE(p_comprobante, '$.libre'), '1') REGEXP '^[01]$')
     OR NOT (IFNULL(JSON_VALUE(p_comprobante, '$.blanco'), '0') REGEXP '^[01]$')
     OR NOT (IFNULL(JSON_VALUE(p_comprobante, '$.plan'), '0') REGEXP '^[01]$')
     OR NOT (IFNULL(JSON_VALUE(p_comprobante, '$.valores_libres'), '0') REGEXP '^[01]$')
     OR EXISTS (SELECT 1 FROM JSON_TABLE(p_comprobante, '$.quitadas[*]'
                                         COLUMNS (q VARCHAR(100) PATH '$')) x
                 WHERE NOT (IFNULL(x.q, '') REGEXP '^[0-9]{1,10}$')) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El comprobante no es válido';
  END IF;
  SET v_empresa = JSON_VALUE(p_comprobante, '$.empresa');
  SET v_tipo = IFNULL(JSON_VALUE(p_comprobante, '$.tipo'), '');
  SET v_origen = IFNULL(JSON_VALUE(p_comprobante, '$.origen'), '');
  SET v_numero = IFNULL(JSON_VALUE(p_comprobante, '$.numero'), '');
  SET v_numerar = IFNULL(JSON_VALUE(p_comprobante, '$.numerar'), 0) <> 0;
  SET v_fecha = JSON_VALUE(p_comprobante, '$.fecha');
  SET v_id = IFNULL(JSON_VALUE(p_comprobante, '$.id'), 0);
  SET v_nuevo = v_id = 0;
  SET v_ano = YEAR(IF(v_nuevo, v_fecha, JSON_VALUE(p_comprobante, '$.fecha_original')));
  IF v_empresa IS NULL OR v_fecha IS NULL OR v_ano IS NULL OR v_ano NOT BETWEEN 1000 AND 9999
     OR (IFNULL(JSON_LENGTH(p_comprobante, '$.lineas'), 0) = 0
         AND NOT (v_nuevo AND IFNULL(JSON_VALUE(p_comprobante, '$.sin_lineas'), 0) = 1)) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El comprobante no es válido';
  END IF;

  SET v_admin = EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
                OR fn_cuenta_global(v_invocador);
  IF NOT v_admin AND NOT EXISTS (SELECT 1 FROM sys_permisos
                                  WHERE empresa = v_empresa AND id = v_invocador
                                    AND op_tipo = 'emp') THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para grabar comprobantes en la empresa';
  END IF;
  -- The type is the user's choice in the vouchers captured by hand (the
  -- ledger's and the treasury's captures list only the types granted); a
  -- document of another module posts under the type its settings name, with
  -- that module's right.
  IF NOT v_admin AND NOT fn_kernel_derecho_comprobante(v_empresa, v_origen, v_tipo) THEN
    SET v_msg = CONCAT('Su usuario no tiene permiso para grabar comprobantes ', v_tipo);
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  -- A change stays in its year's books: a date of another year would leave
  -- the voucher in the old year's tables and its amounts in its totals.
  IF NOT v_nuevo AND YEAR(v_fecha) <> v_ano THEN
    SET v_msg = CONCAT('La fecha del comprobante debe ser del año ', v_ano);
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;

  CALL sp_kernel_exigir_tabla(CONCAT('movctb_cab_', v_ano));

  -- The period of the date and, for a change, of the stored date.
  SET v_cierre = v_origen IN ('cierr', 'saldo');
  CALL sp_kernel_exigir_periodo(v_empresa, v_fecha, v_cierre);
  IF NOT v_nuevo THEN
    SET @k_fecha = NULL, @k_tipo = NULL, @k_origen = NULL, @k_num = NULL;
    EXECUTE IMMEDIATE CONCAT('SELECT mov_fec, mov_tipo, mov_origen, mov_num INTO @k_fecha, ',
                             '@k_tipo, @k_origen, @k_num FROM movctb_cab_', v_ano,
                             ' WHERE id = ? AND empresa = ? FOR UPDATE')
      USING v_id, v_empresa;
    SET v_guardada = @k_fecha, v_tipo_guardado = @k_tipo;
    IF v_guardada IS NULL THEN
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'No existe el comprobante que se está modificando';
    END IF;
    -- What is stored decides: its module stays its own (the captures load
    -- and keep it), and its type and module ask their right as they are.
    IF NOT (TRIM(TRAILING ' ' FROM @k_origen) <=> TRIM(TRAILING ' ' FROM v_origen)) THEN
      SIGNAL SQLSTATE '45100'
        SET MESSAGE_TEXT = 'El comprobante fue grabado por otro módulo: su origen no cambia';
    END IF;
    CALL sp_kernel_exigir_periodo(v_empresa, v_guardada,
                                  @k_origen IN ('cierr', 'saldo'));
    IF NOT v_admin AND NOT fn_kernel_derecho_comprobante(v_empresa, @k_origen, v_tipo_guardado) THEN
      SET v_msg = CONCAT('Su usuario no tiene permiso para grabar comprobantes ',
                         TRIM(TRAILING ' ' FROM v_tipo_guardado));
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
    END IF;
  END IF;

  -- The NITs and the figures as the server reads them, whatever their JSON
  -- type: a NIT of digits that fits the third parties' (14), the lines' ids
  -- and marks of digits, a line's order within its INT column, figures of
  -- digits and a decimal point (no exponent, which a cast or a JSON_TABLE
  -- column of a number type takes as a power of ten).
  IF NOT (IFNULL(JSON_VALUE(p_comprobante, '$.tercero'), '0') REGEXP '^[0-9]{1,14}$') THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El NIT del comprobante no es válido';
  END IF;
  SET @k_linea = NULL, @k_campo = NULL;
  SELECT k.lugar, CASE WHEN NOT (IFNULL(k.id, '0') REGEXP '^[0-9]{1,10}$') THEN 'Línea'
                       WHEN NOT (IFNULL(k.tercero, '0') REGEXP '^[0-9]{1,14}$') THEN 'NIT'
                       WHEN NOT (IFNULL(k.orden, '0') REGEXP '^-?[0-9]{1,10}$'
                                 AND LPAD(TRIM(LEADING '-' FROM IFNULL(k.orden, '0')), 10, '0')
                                     <= '2147483647') THEN 'Orden'
                       WHEN NOT (IFNULL(k.fpago, '0') REGEXP '^[0-9]{1,9}$') THEN 'Forma de pago'
                       WHEN NOT (IFNULL(k.propio, '0') REGEXP '^[01]$') THEN 'Cheque propio'
                       WHEN NOT (IFNULL(k.benef, '0') REGEXP '^[0-9]{1,18}$') THEN 'Beneficiario'
                       WHEN NOT (IFNULL(k.debito, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$') THEN 'Débito'
                       WHEN NOT (IFNULL(k.credito, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$') THEN 'Crédito'
                       WHEN NOT (IFNULL(k.base, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$') THEN 'Base'
                       ELSE 'Porcentaje' END
    INTO @k_linea, @k_campo
    FROM JSON_TABLE(p_comprobante, '$.lineas[*]'
                    COLUMNS (lugar FOR ORDINALITY, id VARCHAR(100) PATH '$.id',
                             tercero VARCHAR(100) PATH '$.tercero',
                             orden VARCHAR(100) PATH '$.orden',
                             fpago VARCHAR(100) PATH '$.fpago',
                             propio VARCHAR(100) PATH '$.bco.propio',
                             benef VARCHAR(100) PATH '$.beneficiario',
                             debito VARCHAR(100) PATH '$.debito',
                             credito VARCHAR(100) PATH '$.credito',
                             base VARCHAR(100) PATH '$.bas.base',
                             por VARCHAR(100) PATH '$.bas.por')) k
   WHERE NOT (IFNULL(k.id, '0') REGEXP '^[0-9]{1,10}$')
      OR NOT (IFNULL(k.tercero, '0') REGEXP '^[0-9]{1,14}$')
      OR NOT (IFNULL(k.orden, '0') REGEXP '^-?[0-9]{1,10}$'
              AND LPAD(TRIM(LEADING '-' FROM IFNULL(k.orden, '0')), 10, '0') <= '2147483647')
      OR NOT (IFNULL(k.fpago, '0') REGEXP '^[0-9]{1,9}$')
      OR NOT (IFNULL(k.propio, '0') REGEXP '^[01]$')
      OR NOT (IFNULL(k.benef, '0') REGEXP '^[0-9]{1,18}$')
      OR NOT (IFNULL(k.debito, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$')
      OR NOT (IFNULL(k.credito, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$')
      OR NOT (IFNULL(k.base, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$')
      OR NOT (IFNULL(k.por, '0') REGEXP '^-?[0-9]+([.][0-9]+)?$')
   ORDER BY k.lugar LIMIT 1;
  IF @k_linea IS NOT NULL THEN
    SET v_msg = CONCAT('El valor de ', @k_campo, ' de la línea ', @k_linea,
                       ' no es un número válido');
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;

  -- The lines as the JSON holds them, by their place in the list.
  SET v_lineas = CONCAT(
    'JSON_TABLE(?, ''$.lineas[*]'' COLUMNS (lugar FOR ORDINALITY, ',
    'orden INT PATH ''$.orden'', id INT UNSIGNED PATH ''$.id'', ',
    'cuenta VARCHAR(400) PATH ''$.cuenta'', ',
    'tercero BIGINT UNSIGNED PATH ''$.tercero'', sucursal VARCHAR(400) PATH ''$.sucursal'', ',
    'centro VARCHAR(400) PATH ''$.centro'', proyecto VARCHAR(400) PATH ''$.proyecto'', ',
    'concepto TEXT PATH ''$.concepto'', debito VARCHAR(100) PATH ''$.debito'', ',
    'credito VARCHAR(100) PATH ''$.credito'', tiplin VARCHAR(400) PATH ''$.tiplin'', ',
    'fpago INT PATH ''$.fpago'', beneficiario BIGINT UNSIGNED PATH ''$.beneficiario'', ',
    'con_doc INT EXISTS PATH ''$.doc.tipo'', doc_tipo VARCHAR(400) PATH ''$.doc.tipo'', ',
    'doc_num VARCHAR(400) PATH ''$.doc.numero'', doc_vence VARCHAR(20) PATH ''$.doc.vence'', ',
    'doc_emision VARCHAR(20) PATH ''$.doc.emision'', ',
    'con_bas INT EXISTS PATH ''$.bas.base'', bas_base VARCHAR(100) PATH ''$.bas.base'', ',
    'bas_por VARCHAR(100) PATH ''$.bas.por'', ',
    'con_bco INT EXISTS PATH ''$.bco.tipo'', bco_tipo VARCHAR(400) PATH ''$.bco.tipo'', ',
    'bco_num VARCHAR(400) PATH ''$.bco.numero'', bco_propio INT PATH ''$.bco.propio'', ',
    'bco_fecha VARCHAR(20) PATH ''$.bco.fecha'', ',
    'bco_beneficiario TEXT PATH ''$.bco.beneficiario'')) j');
  -- Read once into a table of the connection keyed by the place, which
  -- every statement below joins, with two columns of its own: `nueva`, a
  -- line to be added, its rank among those (1, 2, ...), and `fila`, the
  -- lmov_id of the line's stored row (a stored line's own id; a new line's
  -- once added). The table is made at the connection's first save and
  -- emptied at each one: on a cluster a temporary table made at every call is
  -- a table definition opened anew each time, and the nodes' appliers, behind
  -- them, held the whole group back (the cluster's load of 1,260 saves went
  -- from 9 s to past its 60 s). One left by an earlier form of this routine
  -- on a long-lived connection lacks the columns and is made again.
  BEGIN
    DECLARE v_rehacer BOOLEAN DEFAULT FALSE;
    DECLARE CONTINUE HANDLER FOR 1146, 1054 SET v_rehacer = TRUE;
    SELECT COUNT(j.fila + j.nueva + j.lugar + j.orden) INTO v_filas FROM tt_kernel_lineas j;
    IF v_rehacer THEN
      DROP TEMPORARY TABLE IF EXISTS tt_kernel_lineas;
      -- No key on `fila`: no statement looks a line up by it, and keeping one
      -- made setting the new lines' ids twice as slow.
      EXECUTE IMMEDIATE CONCAT('CREATE TEMPORARY TABLE tt_kernel_lineas (PRIMARY KEY (lugar), ',
                               'KEY (id)) SELECT j.*, CAST(NULL AS UNSIGNED) AS nueva, ',
                               'CAST(NULL AS UNSIGNED) AS fila FROM ', v_lineas, ' LIMIT 0')
        USING p_comprobante;
    ELSE
      DELETE FROM tt_kernel_lineas;
    END IF;
  END;
  -- In a new voucher every line is new, its rank its place: the window that
  -- ranks a change's new lines costs as much again as the insert.
  IF v_nuevo THEN
    EXECUTE IMMEDIATE CONCAT('INSERT INTO tt_kernel_lineas SELECT j.*, j.lugar, NULL FROM ',
                             v_lineas)
      USING p_comprobante;
  ELSE
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO tt_kernel_lineas SELECT j.*, IF(j.id = 0, SUM(j.id = 0) OVER ',
      '(ORDER BY j.lugar), NULL), IF(j.id = 0, NULL, j.id) FROM ', v_lineas)
      USING p_comprobante;
  END IF;
  SET v_lineas = 'tt_kernel_lineas j';

  -- What the lines carry, in one reading: the first negative value and the
  -- first blank account, the totals, the balance at the columns' two
  -- decimals, and how many lines bring each kind of detail row. A value with
  -- more decimals than its column keeps is stored rounded half away from
  -- zero to the column's scale, as the document kernel's figures and the
  -- program's own writes are (100.005 is 100.01): the totals and the balance
  -- are those of the rounded values, so lines that round to an unbalanced
  -- voucher are refused by the balance.
  SET @k_linea = NULL, @k_debitos = NULL, @k_creditos = NULL, @k_blanca = NULL, @k_saldo = NULL;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT MIN(IF(CAST(j.debito AS DECIMAL(38,10)) < 0 OR CAST(j.credito AS DECIMAL(38,10)) < 0, ',
    'j.lugar, NULL)), SUM(CAST(j.debito AS DECIMAL(38,2))), SUM(CAST(j.credito AS DECIMAL(38,2))), ',
    'MIN(IF(TRIM(j.cuenta) = '''', j.lugar, NULL)), ',
    'IFNULL(SUM(CAST(j.debito AS DECIMAL(38,2))) - SUM(CAST(j.credito AS DECIMAL(38,2))), 0), ',
    'SUM(j.con_doc), SUM(j.con_bas), SUM(j.con_bco) ',
    'INTO @k_linea, @k_debitos, @k_creditos, @k_blanca, @k_saldo, @k_docs, @k_bases, @k_bancos ',
    'FROM ', v_lineas);
  IF @k_linea IS NOT NULL AND IFNULL(JSON_VALUE(p_comprobante, '$.valores_libres'), 0) = 0 THEN
    SET v_msg = CONCAT('La línea ', @k_linea, ' tiene un valor negativo');
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  -- The checks below read into the same variables by SELECT ... INTO,
  -- which leaves them as they were when it finds no row.
  SET @k_linea = NULL, @k_cuenta = NULL;
  -- mae_comprobantes is read by plain SELECTs only: a subquery of a routine's
  -- IF or SET reads with shared locks, and any session may hold a row of it.
  IF @k_debitos = 0 AND @k_creditos = 0
     AND NOT (v_nuevo AND IFNULL(JSON_VALUE(p_comprobante, '$.sin_lineas'), 0) = 1)
     AND IFNULL(JSON_VALUE(p_comprobante, '$.valores_libres'), 0) = 0 THEN
    SET @k_clase = NULL;
    SELECT com_ctb_mov INTO @k_clase FROM mae_comprobantes
     WHERE empresa = v_empresa AND com_cod = v_tipo LIMIT 1;
    IF IFNULL(@k_clase, 'M') NOT IN ('S', 'C') THEN
      SIGNAL SQLSTATE '45100'
        SET MESSAGE_TEXT = 'El comprobante no tiene valores en Débitos ni en Créditos';
    END IF;
  END IF;

  -- A change names only stored lines of its voucher.
  IF NOT v_nuevo THEN
    SET @k_linea = NULL;
    EXECUTE IMMEDIATE CONCAT(
      'SET @k_linea = (SELECT j.id FROM ', v_lineas, ' WHERE j.id <> 0 AND NOT EXISTS ',
      '(SELECT 1 FROM ', REPLACE('movctb_det_YYYY', 'YYYY', v_ano),
      ' d WHERE d.lmov_id = j.id AND d.mov_id = ?) ORDER BY j.lugar LIMIT 1)')
      USING v_id;
    IF @k_linea IS NOT NULL THEN
      SET v_msg = CONCAT('No existe la línea ', @k_linea, ' del comprobante');
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
    END IF;
  END IF;

  -- The chart: the first line, new or changed, whose account is no movement
  -- account of the year's chart. A stored line kept as it was loaded (same
  -- account and values) is not refused again, unless "plan" asks for all.
  IF @k_blanca IS NOT NULL THEN
    SET v_msg = CONCAT('La línea ', @k_blanca, ' no tiene cuenta');
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT j.lugar, TRIM(TRAILING '' '' FROM j.cuenta) INTO @k_linea, @k_cuenta FROM ', v_lineas,
    ' LEFT JOIN ', REPLACE('movctb_det_YYYY', 'YYYY', v_ano),
    ' g ON ? AND j.id <> 0 AND g.lmov_id = j.id AND g.mov_id = ? ',
    'WHERE NOT (g.lmov_id IS NOT NULL AND TRIM(TRAILING '' '' FROM g.lmov_cta) = ',
    'TRIM(TRAILING '' '' FROM j.cuenta) AND g.lmov_debito = CAST(j.debito AS DECIMAL(38,2)) ',
    'AND g.lmov_credito = CAST(j.credito AS DECIMAL(38,2))) ',
    'AND NOT EXISTS (SELECT 1 FROM mae_puc p WHERE p.empresa = ? AND p.puc_ano = ? ',
    'AND p.puc_ma NOT LIKE ''M%'' AND p.puc_cod = RPAD(REPLACE(TRIM(TRAILING '' '' FROM ',
    'j.cuenta), '' '', ''0''), GREATEST(20, CHAR_LENGTH(TRIM(TRAILING '' '' FROM j.cuenta))), ',
    '''0'')) ORDER BY j.lugar LIMIT 1')
    USING NOT v_nuevo AND IFNULL(JSON_VALUE(p_comprobante, '$.plan'), 0) = 0, v_id, v_empresa,
          v_ano;
  IF @k_linea IS NOT NULL THEN
    IF NOT EXISTS (SELECT 1 FROM mae_puc WHERE empresa = v_empresa AND puc_ano = v_ano) THEN
      SET v_msg = CONCAT('No existe el plan de cuentas de ', v_ano);
    ELSE
      SET v_msg = CONCAT('La cuenta ', @k_cuenta, ' de la línea ', @k_linea,
                         ' no es una cuenta de movimiento del plan de cuentas de ', v_ano);
    END IF;
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
  END IF;

  -- The balance of what will be stored: the lines given, at the columns'
  -- two decimals, and the stored lines neither given nor taken out.
  IF NOT v_nuevo THEN
    EXECUTE IMMEDIATE CONCAT(
      'SELECT @k_saldo + IFNULL(SUM(d.lmov_debito) - SUM(d.lmov_credito), 0) INTO @k_saldo FROM ',
      REPLACE('movctb_det_YYYY', 'YYYY', v_ano), ' d WHERE d.mov_id = ? ',
      'AND d.lmov_id NOT IN (SELECT q FROM JSON_TABLE(?, ''$.quitadas[*]'' ',
      'COLUMNS (q INT UNSIGNED PATH ''$'')) x WHERE q IS NOT NULL) ',
      'AND d.lmov_id NOT IN (SELECT j.id FROM ', v_lineas, ' WHERE j.id IS NOT NULL)')
      USING v_id, p_comprobante;
  END IF;
  IF @k_saldo IS NULL OR @k_saldo <> 0 THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'El comprobante debe tener sumas iguales en Débitos y Créditos';
  END IF;

  -- A voucher has a number: the counter's, for a new voucher only (a stored
  -- one keeps its own, renumbered by the renumbering tool alone, which moves
  -- the counter with it), or the one typed.
  IF TRIM(v_numero) = '' AND NOT v_numerar
     AND NOT (v_nuevo AND IFNULL(JSON_VALUE(p_comprobante, '$.blanco'), 0) <> 0) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'Debe dar un número de comprobante';
  END IF;
  IF TRIM(v_numero) = '' AND NOT v_nuevo THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'Un comprobante grabado conserva su número: no se numera de nuevo';
  END IF;

  -- The number from the type's counter, locked until the caller's
  -- transaction ends; its shown copy in mae_comprobantes is not read.
  IF v_numerar AND TRIM(v_numero) = '' THEN
    SELECT COUNT(*), MAX(prox) INTO v_filas, v_prox
      FROM sys_numeracion WHERE empresa = v_empresa AND com_cod = v_tipo FOR UPDATE;
    IF v_filas = 1 AND IFNULL(v_prox, 0) = 0
       AND IFNULL(JSON_VALUE(p_comprobante, '$.blanco'), 0) <> 0 THEN
      -- The header's numbering trigger moves only a number it gives.
      UPDATE sys_numeracion SET prox = 1 WHERE empresa = v_empresa AND com_cod = v_tipo;
      UPDATE mae_comprobantes SET com_prox = 1
       WHERE empresa = v_empresa AND com_cod = v_tipo AND com_prox = 0;
      SET v_numero = '', v_numerado = TRUE;
    ELSE
      IF v_filas <> 1 OR IFNULL(v_prox, 0) = 0 THEN
        SET v_msg = CONCAT('El comprobante ', TRIM(TRAILING ' ' FROM v_tipo),
                           ' no tiene numeración automática');
        SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
      END IF;
      SET v_numero = v_prox, v_numerado = TRUE, @k_fecha = NULL;
      EXECUTE IMMEDIATE CONCAT('SET @k_fecha = (SELECT DATE_FORMAT(mov_fec, ''%Y/%m/%d'') ',
                               'FROM movctb_cab_', v_ano, ' WHERE empresa = ? AND mov_tipo = ? ',
                               'AND mov_num = ? LIMIT 1)')
        USING v_empresa, v_tipo, v_numero;
      -- Refused in a state of its own, the number left in @kernel_numero,
      -- unless it is the one the user chose to store again.
      IF @k_fecha IS NOT NULL
         AND NOT (JSON_VALUE(p_comprobante, '$.repite') <=> v_numero) THEN
        SET @kernel_numero = v_numero;
        SET v_msg = CONCAT('El Tipo y Número de comprobante ya existe en el año de proceso con fecha ',
                           @k_fecha);
        SIGNAL SQLSTATE '45102' SET MESSAGE_TEXT = v_msg;
      END IF;
    END IF;
  END IF;

  -- A number typed for a new voucher, or a changed type or number, is one
  -- no other voucher of the type carries in the year, unless "libre" is 0:
  -- the ledger's captures store a used number again when the user chooses
  -- to (as the document kernel's "libre"). A number just taken from the
  -- counter was looked for above, by a wider reading.
  IF NOT v_numerado AND TRIM(v_numero) <> '' AND IFNULL(JSON_VALUE(p_comprobante, '$.libre'), 1) <> 0
     AND (v_nuevo OR NOT (TRIM(v_tipo) <=> TRIM(v_tipo_guardado)
                          AND TRIM(v_numero) <=> TRIM(@k_num))) THEN
    SET @k_fecha = NULL;
    EXECUTE IMMEDIATE CONCAT('SET @k_fecha = (SELECT DATE_FORMAT(mov_fec, ''%Y/%m/%d'') ',
                             'FROM movctb_cab_', v_ano, ' WHERE empresa = ? AND mov_tipo = ? ',
                             'AND mov_num = ? AND id <> ? LIMIT 1)')
      USING v_empresa, v_tipo, v_numero, v_id;
    IF @k_fecha IS NOT NULL THEN
      SET v_msg = CONCAT('El Tipo y Número de comprobante ya existe en el año de proceso con fecha ',
                         @k_fecha);
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
    END IF;
  END IF;

  -- The step a failure came at, for the caller that names it (@kernel_paso).
  SET @kernel_paso = 'cabeza';
  -- The header. The stamp is read once, not by the clock's function for each
  -- line's two stamps (2,000 calls of a stored function in a 1,000-line save).
  SET @k_sello = teskalf_hora_legal();
  IF v_nuevo THEN
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO movctb_cab_', v_ano, ' (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, '
      'mov_ter_id, mov_concepto, mov_elaboro, mov_reviso, mov_aprobo, crea_fecha, crea_usuario, '
      'modif_fecha, modif_usuario, mov_token) '
      'SELECT ?, h.origen, h.origen_id, h.tipo, ?, ?, h.tercero, h.concepto, h.elaboro, h.reviso, '
      'h.aprobo, @k_sello, h.usuario, @k_sello, h.usuario, h.token '
      'FROM JSON_TABLE(?, ''$'' COLUMNS (origen VARCHAR(400) PATH ''$.origen'', '
      'origen_id BIGINT UNSIGNED PATH ''$.origen_id'', tipo VARCHAR(400) PATH ''$.tipo'', '
      'tercero BIGINT UNSIGNED PATH ''$.tercero'', concepto TEXT PATH ''$.concepto'', '
      'elaboro VARCHAR(400) PATH ''$.elaboro'', reviso VARCHAR(400) PATH ''$.reviso'', '
      'aprobo VARCHAR(400) PATH ''$.aprobo'', usuario VARCHAR(400) PATH ''$.usuario'', '
      'token VARCHAR(400) PATH ''$.token'')) h')
      USING v_empresa, v_numero, v_fecha, p_comprobante;
    SET v_id = LAST_INSERT_ID();
  ELSE
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movctb_cab_', v_ano, ' c JOIN JSON_TABLE(?, ''$'' COLUMNS ('
      'origen VARCHAR(400) PATH ''$.origen'', tipo VARCHAR(400) PATH ''$.tipo'', '
      'tercero BIGINT UNSIGNED PATH ''$.tercero'', concepto TEXT PATH ''$.concepto'', '
      'elaboro VARCHAR(400) PATH ''$.elaboro'', reviso VARCHAR(400) PATH ''$.reviso'', '
      'aprobo VARCHAR(400) PATH ''$.aprobo'', usuario VARCHAR(400) PATH ''$.usuario'')) h '
      'SET c.mov_origen = h.origen, c.mov_tipo = h.tipo, c.mov_num = ?, c.mov_fec = ?, '
      'c.mov_ter_id = h.tercero, c.mov_concepto = h.concepto, c.mov_elaboro = h.elaboro, '
      'c.mov_reviso = h.reviso, c.mov_aprobo = h.aprobo, c.modif_fecha = @k_sello, '
      'c.modif_usuario = h.usuario WHERE c.id = ? AND c.empresa = ?')
      USING p_comprobante, v_numero, v_fecha, v_id, v_empresa;

    -- The lines taken out, with their detail rows. The list is read once
    -- into a derived table: as a plain subquery the server read the whole
    -- voucher's JSON again for each stored row (a 4,000-line voucher: 16 s).
    IF IFNULL(JSON_LENGTH(p_comprobante, '$.quitadas'), 0) > 0 THEN
      FOR t IN (SELECT 'movctb_doc_' AS p UNION ALL SELECT 'movctb_bas_' UNION ALL
                SELECT 'movctb_bco_' UNION ALL SELECT 'movctb_det_') DO
        EXECUTE IMMEDIATE CONCAT(
          'DELETE FROM ', t.p, v_ano, ' WHERE mov_id = ? AND lmov_id IN (SELECT x.q FROM ',
          '(SELECT DISTINCT q FROM JSON_TABLE(?, ''$.quitadas[*]'' COLUMNS (q INT UNSIGNED ',
          'PATH ''$'')) j WHERE q <> 0) x)')
          USING v_id, p_comprobante;
      END FOR;
    END IF;

    -- The stored lines given, rewritten in place; a line given exactly as
    -- it is stored (every column the same to the byte) is not rewritten:
    -- nothing of it changes, so neither its stamps, its totals nor its log
    -- (a posting made again from its source, a payroll's 4,000 lines, gives
    -- back most of them unchanged).
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE ', REPLACE('movctb_det_YYYY', 'YYYY', v_ano), ' d JOIN ', v_lineas,
      ' ON d.lmov_id = j.id SET d.lmov_cta = j.cuenta, d.lmov_ter = j.tercero, ',
      'd.lmov_suc = j.sucursal, d.lmov_cen = j.centro, d.lmov_proy = j.proyecto, ',
      'd.lmov_concepto = j.concepto, d.lmov_debito = j.debito, d.lmov_credito = j.credito, ',
      'd.lmov_orden = IFNULL(j.orden, j.lugar), d.lmov_tiplin = j.tiplin, d.lmov_fpago = j.fpago, ',
      'd.lmov_beneficiario = IFNULL(j.beneficiario, d.lmov_beneficiario), ',
      'd.modif_fecha = @k_sello, d.modif_usuario = ? WHERE d.mov_id = ? AND j.id <> 0 ',
      'AND NOT (BINARY d.lmov_cta <=> BINARY j.cuenta AND d.lmov_ter <=> j.tercero ',
      'AND BINARY d.lmov_suc <=> BINARY j.sucursal AND BINARY d.lmov_cen <=> BINARY j.centro ',
      'AND BINARY d.lmov_proy <=> BINARY j.proyecto ',
      'AND BINARY d.lmov_concepto <=> BINARY j.concepto ',
      'AND d.lmov_debito <=> CAST(j.debito AS DECIMAL(38,2)) ',
      'AND d.lmov_credito <=> CAST(j.credito AS DECIMAL(38,2)) ',
      'AND d.lmov_orden <=> IFNULL(j.orden, j.lugar) AND BINARY d.lmov_tiplin <=> BINARY j.tiplin ',
      'AND d.lmov_fpago <=> j.fpago AND d.lmov_beneficiario <=> IFNULL(j.beneficiario, d.lmov_beneficiario))')
      USING JSON_VALUE(p_comprobante, '$.usuario'), v_id;
  END IF;

  SET @kernel_paso = 'lineas';
  -- Within the lines, the kind of detail row a failure came at (blank: the
  -- lines themselves), for the callers that name those apart.
  SET @kernel_detalle = NULL;
  -- The new lines, in one statement, then every line's detail rows. The
  -- statement adds them in the order of their places, and the table's
  -- counter only grows: the voucher's rows past v_max, by lmov_id, are the
  -- new lines by rank.
  SET @k_max = NULL;
  EXECUTE IMMEDIATE REPLACE('SELECT IFNULL(MAX(lmov_id), 0) INTO @k_max FROM movctb_det_YYYY',
                            'YYYY', v_ano);
  SET v_max = @k_max;
  EXECUTE IMMEDIATE CONCAT(
    'INSERT INTO ', REPLACE('movctb_det_YYYY', 'YYYY', v_ano), ' (mov_id, lmov_cta, lmov_ter, ',
    'lmov_suc, lmov_cen, lmov_proy, lmov_concepto, lmov_debito, lmov_credito, lmov_orden, ',
    'lmov_tiplin, lmov_fpago, lmov_beneficiario, crea_fecha, crea_usuario, modif_fecha, ',
    'modif_usuario) ',
    'SELECT ?, j.cuenta, j.tercero, j.sucursal, j.centro, j.proyecto, j.concepto, j.debito, ',
    'j.credito, IFNULL(j.orden, j.lugar), j.tiplin, j.fpago, IFNULL(j.beneficiario, 0), ',
    '@k_sello, ?, @k_sello, ? FROM ', v_lineas, ' WHERE j.nueva IS NOT NULL ORDER BY j.lugar')
    USING v_id, JSON_VALUE(p_comprobante, '$.usuario'), JSON_VALUE(p_comprobante, '$.usuario');
  EXECUTE IMMEDIATE CONCAT(
    'UPDATE ', v_lineas, ' JOIN (SELECT d.lmov_id, ROW_NUMBER() OVER (ORDER BY d.lmov_id) AS n ',
    'FROM ', REPLACE('movctb_det_YYYY', 'YYYY', v_ano), ' d WHERE d.mov_id = ? AND d.lmov_id > ?) d ',
    'ON d.n = j.nueva SET j.fila = d.lmov_id')
    USING v_id, v_max;

  -- Each kind of detail row by one statement, when some line brings it.
  IF @k_docs > 0 THEN
    SET @kernel_detalle = 'documentos';
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO ', REPLACE('movctb_doc_YYYY', 'YYYY', v_ano), ' (mov_id, lmov_id, ldoc_tipdoc, ',
      'ldoc_num, ldoc_vence, ldoc_fecemi) SELECT ?, j.fila, j.doc_tipo, j.doc_num, ',
      'j.doc_vence, j.doc_emision FROM ', v_lineas, ' WHERE j.con_doc AND j.fila IS NOT NULL ',
      'ON DUPLICATE KEY UPDATE ldoc_tipdoc = VALUES(ldoc_tipdoc), ',
      'ldoc_num = VALUES(ldoc_num), ldoc_vence = VALUES(ldoc_vence), ldoc_fecemi = VALUES(ldoc_fecemi)')
      USING v_id;
  END IF;
  IF @k_bases > 0 THEN
    SET @kernel_detalle = 'bases';
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO ', REPLACE('movctb_bas_YYYY', 'YYYY', v_ano), ' (mov_id, lmov_id, lbas_base, ',
      'lbas_por) SELECT ?, j.fila, j.bas_base, j.bas_por FROM ', v_lineas,
      ' WHERE j.con_bas AND j.fila IS NOT NULL ON DUPLICATE KEY UPDATE ',
      'lbas_base = VALUES(lbas_base), lbas_por = VALUES(lbas_por)')
      USING v_id;
  END IF;
  IF @k_bancos > 0 THEN
    SET @kernel_detalle = 'bancos';
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO ', REPLACE('movctb_bco_YYYY', 'YYYY', v_ano), ' (mov_id, lmov_id, lbco_tipo, ',
      'lbco_num, lbco_fec, lbco_beneficiario) SELECT ?, j.fila, j.bco_tipo, ',
      'IF(j.bco_propio, ?, j.bco_num), j.bco_fecha, j.bco_beneficiario FROM ', v_lineas,
      ' WHERE j.con_bco AND j.fila IS NOT NULL ON DUPLICATE KEY UPDATE lbco_tipo = VALUES(lbco_tipo), ',
      'lbco_num = VALUES(lbco_num), lbco_fec = VALUES(lbco_fec), ',
      'lbco_beneficiario = VALUES(lbco_beneficiario)')
      USING v_id, v_numero;
  END IF;
  SET @kernel_detalle = NULL;

  -- A stored line given without a kind of detail loses it.
  IF NOT v_nuevo THEN
    FOR t IN (SELECT 'movctb_doc_' AS p, 'con_doc' AS c UNION ALL
              SELECT 'movctb_bas_', 'con_bas' UNION ALL SELECT 'movctb_bco_', 'con_bco') DO
      EXECUTE IMMEDIATE CONCAT(
        'DELETE FROM ', t.p, v_ano, ' WHERE mov_id = ? AND lmov_id IN (SELECT j.id FROM ',
        v_lineas, ' WHERE j.id <> 0 AND NOT j.', t.c, ')')
        USING v_id;
    END FOR;
  END IF;

  -- The voucher's id and number and each line's id, in the lines' order; a
  -- voucher of no lines, its id and number alone.
  IF EXISTS (SELECT 1 FROM tt_kernel_lineas) THEN
    EXECUTE IMMEDIATE CONCAT(
      'SELECT ? AS id, ? AS numero, j.lugar, j.fila AS lmov_id FROM ', v_lineas,
      ' WHERE j.fila IS NOT NULL ORDER BY j.lugar')
      USING v_id, v_numero;
  ELSE
    SELECT v_id AS id, v_numero AS numero, NULL AS lugar, NULL AS lmov_id;
  END IF;
  DELETE FROM tt_kernel_lineas;
END;

