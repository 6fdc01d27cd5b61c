-- The voucher kernel's void and delete on the server:
--   sp_kernel_anular_comprobante(empresa, año, id, origen, origen_id, tipo, numero, usuario)
--   sp_kernel_borrar_comprobante(empresa, año, id, origen, origen_id, tipo, numero)
-- name the vouchers of the company in the year's tables as
-- common::anularComprobante and borrarComprobante name them: by their id
-- (0: any), their origin (blank: any module), the origin's id (0: any) and,
-- with a type, its number. The void marks them 'Anulado' with the change's
-- stamps; the delete removes them with their lines and detail rows. Each
-- answers one row: filas, the vouchers reached.
--
-- Before anything is written, for every voucher named: who asks (an
-- administrator of this database, an account with global privileges, or a
-- user who may enter the company and, for a voucher captured by hand, holds
-- its type, for one a module posted, that module's option or its type: the
-- stored voucher's, never the call's), the year's tables and the period of the voucher's date (the
-- closing and the opening balances pass a locked month). A refusal is
-- SQLSTATE 45100 with the text to show, 45101 for a closed period, and
-- leaves nothing. Inside the caller's transaction only, which it never ends.

-- The checks both share; leaves the condition on the headers `c` in
-- @kv_donde, its values in @kv_*.
CREATE OR REPLACE PROCEDURE sp_kernel_exigir_comprobantes(IN p_empresa INT UNSIGNED, IN p_ano INT,
                                                          IN p_id INT UNSIGNED,
                                                          IN p_origen VARCHAR(400),
                                                          IN p_origen_id BIGINT UNSIGNED,
                                                          IN p_tipo VARCHAR(400),
                                                          IN p_numero VARCHAR(400))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_admin BOOLEAN;
  DECLARE v_msg VARCHAR(500);

  IF NOT (@@in_transaction = 1 OR @@autocommit = 0) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El comprobante se graba dentro de una transacción';
  END IF;
  IF p_empresa IS NULL OR p_ano IS NULL OR p_ano NOT BETWEEN 1000 AND 9999
     OR (IFNULL(p_id, 0) = 0 AND IFNULL(p_origen_id, 0) = 0) THEN
    SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'El comprobante no es válido';
  END IF;
  SET v_admin = EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
                OR fn_cuenta_global(v_invocador);
  IF NOT v_admin AND NOT EXISTS (SELECT 1 FROM sys_permisos
                                  WHERE empresa = p_empresa AND id = v_invocador
                                    AND op_tipo = 'emp') THEN
    SIGNAL SQLSTATE '45100'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para grabar comprobantes en la empresa';
  END IF;
  CALL sp_kernel_exigir_tabla(CONCAT('movctb_cab_', p_ano));

  -- Only the keys given take part; their values travel as variables.
  SET @kv_empresa = p_empresa, @kv_id = IFNULL(p_id, 0), @kv_origen = IFNULL(p_origen, ''),
      @kv_origen_id = IFNULL(p_origen_id, 0), @kv_tipo = IFNULL(p_tipo, ''),
      @kv_numero = IFNULL(p_numero, '');
  SET @kv_donde = CONCAT('c.empresa = @kv_empresa',
                         IF(@kv_id <> 0, ' AND c.id = @kv_id', ''),
                         IF(@kv_origen <> '', ' AND c.mov_origen = @kv_origen', ''),
                         IF(@kv_origen_id <> 0, ' AND c.mov_origen_id = @kv_origen_id', ''),
                         IF(@kv_tipo <> '', ' AND c.mov_tipo = @kv_tipo AND c.mov_num = @kv_numero',
                            ''));

  -- The vouchers named, locked until the caller's transaction ends.
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @kv_filas FROM movctb_cab_', p_ano,
                           ' c WHERE ', @kv_donde, ' FOR UPDATE');

  -- The first voucher of a month locked to it: its own refusal.
  SET @kv_fecha = NULL, @kv_cierre = NULL;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT c.mov_fec, c.mov_origen IN (''cierr'', ''saldo'') INTO @kv_fecha, @kv_cierre ',
    'FROM movctb_cab_', p_ano, ' c JOIN movctb_bloqueo b ON b.empresa = c.empresa ',
    'AND b.blq_ano = YEAR(c.mov_fec) WHERE ', @kv_donde, ' AND (b.blq_cie <> 0 OR ',
    '(IFNULL(ELT(MONTH(c.mov_fec), b.blq_ene, b.blq_feb, b.blq_mar, b.blq_abr, b.blq_may, ',
    'b.blq_jun, b.blq_jul, b.blq_ago, b.blq_sep, b.blq_oct, b.blq_nov, b.blq_dic), 0) <> 0 ',
    'AND c.mov_origen NOT IN (''cierr'', ''saldo''))) ORDER BY c.mov_fec LIMIT 1');
  IF @kv_fecha IS NOT NULL THEN
    CALL sp_kernel_exigir_periodo(p_empresa, @kv_fecha, @kv_cierre);
  END IF;

  -- Each voucher as it is stored: one captured by hand asks its type's
  -- right, one a module posted that module's (fn_kernel_derecho_comprobante).
  IF NOT v_admin THEN
    SET @kv_tipo_negado = NULL;
    EXECUTE IMMEDIATE CONCAT(
      'SELECT c.mov_tipo INTO @kv_tipo_negado FROM movctb_cab_', p_ano, ' c WHERE ', @kv_donde,
      ' AND NOT fn_kernel_derecho_comprobante(c.empresa, c.mov_origen, c.mov_tipo) LIMIT 1');
    IF @kv_tipo_negado IS NOT NULL THEN
      SET v_msg = CONCAT('Su usuario no tiene permiso para grabar comprobantes ',
                         TRIM(TRAILING ' ' FROM @kv_tipo_negado));
      SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = v_msg;
    END IF;
  END IF;
END;

CREATE OR REPLACE PROCEDURE sp_kernel_anular_comprobante(IN p_empresa INT UNSIGNED, IN p_ano INT,
                                                         IN p_id INT UNSIGNED,
                                                         IN p_origen VARCHAR(400),
                                                         IN p_origen_id BIGINT UNSIGNED,
                                                         IN p_tipo VARCHAR(400),
                                                         IN p_numero VARCHAR(400),
                                                         IN p_usuario VARCHAR(400))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_anular_comprobante THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_anular_comprobante;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_anular_comprobante = FALSE;
    SET @k_kernel_anular_comprobante = TRUE;
    SAVEPOINT k_kernel_anular_comprobante;
  END;
  CALL sp_kernel_exigir_comprobantes(p_empresa, p_ano, p_id, p_origen, p_origen_id, p_tipo,
                                     p_numero);
  EXECUTE IMMEDIATE CONCAT('UPDATE movctb_cab_', p_ano, ' c SET c.mov_estado = ''Anulado'', ',
                           'c.modif_fecha = teskalf_hora_legal(), c.modif_usuario = ? WHERE ',
                           @kv_donde)
    USING p_usuario;
  SELECT @kv_filas AS filas;
END;

CREATE OR REPLACE PROCEDURE sp_kernel_borrar_comprobante(IN p_empresa INT UNSIGNED, IN p_ano INT,
                                                         IN p_id INT UNSIGNED,
                                                         IN p_origen VARCHAR(400),
                                                         IN p_origen_id BIGINT UNSIGNED,
                                                         IN p_tipo VARCHAR(400),
                                                         IN p_numero VARCHAR(400))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_borrar_comprobante THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_borrar_comprobante;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_borrar_comprobante = FALSE;
    SET @k_kernel_borrar_comprobante = TRUE;
    SAVEPOINT k_kernel_borrar_comprobante;
  END;
  CALL sp_kernel_exigir_comprobantes(p_empresa, p_ano, p_id, p_origen, p_origen_id, p_tipo,
                                     p_numero);
  IF @kv_filas > 0 THEN
    FOR t IN (SELECT 'movctb_doc_' AS p UNION ALL SELECT 'movctb_bas_' UNION ALL
              SELECT 'movctb_bco_' UNION ALL SELECT 'movctb_det_') DO
      EXECUTE IMMEDIATE CONCAT('DELETE d FROM ', t.p, p_ano, ' d JOIN movctb_cab_', p_ano,
                               ' c ON c.id = d.mov_id WHERE ', @kv_donde);
    END FOR;
    EXECUTE IMMEDIATE CONCAT('DELETE c FROM movctb_cab_', p_ano, ' c WHERE ', @kv_donde);
  END IF;
  SELECT @kv_filas AS filas;
END;

-- The period lock of a date for the voucher kernel: refuses (SQLSTATE 45101)
-- a closed year, and a locked month unless `p_cierre` (the year-end closing
-- and the opening balances are written once the months are locked). Read
-- under a share lock, so a save waits for a month being locked at that
-- moment, from the locks' copy sys_periodos, which no session reads and so
-- none can hold (movctb_bloqueo, which sessions read, could be held by any).
CREATE OR REPLACE PROCEDURE sp_kernel_exigir_periodo(IN p_empresa INT UNSIGNED, IN p_fecha DATE,
                                                     IN p_cierre BOOLEAN)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_cerrado, v_mes BOOLEAN DEFAULT FALSE;
  DECLARE v_msg VARCHAR(100);
  SELECT IFNULL(MAX(blq_cie), 0) <> 0,
         IFNULL(MAX(ELT(MONTH(p_fecha), blq_ene, blq_feb, blq_mar, blq_abr, blq_may, blq_jun,
                        blq_jul, blq_ago, blq_sep, blq_oct, blq_nov, blq_dic)), 0) <> 0
    INTO v_cerrado, v_mes
    FROM sys_periodos WHERE empresa = p_empresa AND blq_ano = YEAR(p_fecha) LOCK IN SHARE MODE;
  IF v_cerrado THEN
    SET v_msg = CONCAT('El año ', YEAR(p_fecha), ' está cerrado');
    SIGNAL SQLSTATE '45101' SET MESSAGE_TEXT = v_msg;
  END IF;
  IF v_mes AND NOT p_cierre THEN
    SET v_msg = CONCAT('El período ', DATE_FORMAT(p_fecha, '%Y/%m'), ' está bloqueado');
    SIGNAL SQLSTATE '45101' SET MESSAGE_TEXT = v_msg;
  END IF;
END;
