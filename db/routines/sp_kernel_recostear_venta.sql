-- Posts an invoice's cost again from its stock lines as stored: in the
-- invoice's active accounting voucher (origin 'ven', 'lumb' for a contract's, or 'pos' for a sale of
-- the point of sale), the inventory lines (kind 'IN') and cost lines (kind
-- 'CS'), with their side rows, are replaced by one credit per inventory
-- account and one debit per cost account of Σ|det_total| of the lines of the
-- products posted on it (the accounts of the first of a product's subgroup,
-- group and family whose contab is 1, the family's otherwise); never
-- appended. A
-- line without a stored kind (vouchers posted before kinds were kept) is an
-- inventory line when it credits a family's puc_inv and a cost line when it
-- debits a family's puc_cos. For a user with the stock module in the company
-- (fn_kernel_derecho, "4"), inside the caller's transaction, which it neither
-- starts nor commits (it runs as its definer for its work tables); a locked
-- month is not touched, and a voucher already matching is left as it is.
-- p_fecha is yyyy/mm/dd. Answers one row: estado 1 done, 0 refused (nothing
-- changed), and mensaje.
CREATE OR REPLACE PROCEDURE sp_kernel_recostear_venta(IN p_empresa INT UNSIGNED,
                                                      IN p_tipo VARCHAR(5),
                                                      IN p_numero VARCHAR(20),
                                                      IN p_fecha VARCHAR(10),
                                                      IN p_usuario VARCHAR(20))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_fec DATE DEFAULT teskalf_fecha(REPLACE(p_fecha, '/', '-'), '%Y-%m-%d');
  DECLARE v_anio INT;
  DECLARE v_distintas INT DEFAULT 0;
  DECLARE v_actuales INT DEFAULT 0;
  DECLARE v_esperadas INT DEFAULT 0;
  DECLARE v_gcl BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_recostear_venta THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_recostear_venta;
      END;
    END IF;
    SET SESSION group_concat_max_len = v_gcl;
    DROP TEMPORARY TABLE IF EXISTS rcv_esperadas, rcv_actuales;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_recostear_venta = FALSE;
    SET @k_kernel_recostear_venta = TRUE;
    SAVEPOINT k_kernel_recostear_venta;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '4') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para recostear las ventas de la empresa';
  END IF;
  proceso: BEGIN
    IF v_fec IS NULL THEN
      SELECT 0 AS estado, 'La fecha de la factura no es válida' AS mensaje;
      LEAVE proceso;
    END IF;
    SET v_anio = YEAR(v_fec);
    IF teskalfbloqueo(p_empresa, v_anio, MONTH(v_fec)) = 1 THEN
      SELECT 0 AS estado, 'El periodo de la factura está bloqueado' AS mensaje;
      LEAVE proceso;
    END IF;
    SET @rv_emp = p_empresa, @rv_tip = TRIM(p_tipo), @rv_num = TRIM(p_numero), @rv_fec = v_fec,
        @rv_cab = NULL, @rv_nit = 0, @rv_mov = NULL, @rv_usu = TRIM(p_usuario);
    SET @sql = CONCAT('SELECT cab_id, cab_nit INTO @rv_cab, @rv_nit FROM movinv_cab_', v_anio,
                      ' WHERE empresa = ? AND cab_tip = ? AND cab_num = ? AND cab_fec = ?',
                      ' AND cab_estado = ''Activo'' LIMIT 1');
    PREPARE s FROM @sql;
    EXECUTE s USING @rv_emp, @rv_tip, @rv_num, @rv_fec;
    DEALLOCATE PREPARE s;
    IF @rv_cab IS NULL THEN
      SELECT 0 AS estado, 'No existe la factura activa' AS mensaje;
      LEAVE proceso;
    END IF;
    SET @sql = CONCAT('SELECT id INTO @rv_mov FROM movctb_cab_', v_anio,
                      ' WHERE empresa = ? AND mov_origen IN (''ven'', ''lumb'', ''pos'')',
                      ' AND mov_origen_id = ?',
                      ' AND mov_estado = ''Activo'' ORDER BY id LIMIT 1 FOR UPDATE');
    PREPARE s FROM @sql;
    EXECUTE s USING @rv_emp, @rv_cab;
    DEALLOCATE PREPARE s;
    IF @rv_mov IS NULL THEN
      SELECT 0 AS estado, 'La factura no tiene comprobante contable activo' AS mensaje;
      LEAVE proceso;
    END IF;

    DROP TEMPORARY TABLE IF EXISTS rcv_esperadas, rcv_actuales;
    CREATE TEMPORARY TABLE rcv_esperadas (tip VARCHAR(10), cta VARCHAR(20),
                                          debito DECIMAL(16,2), credito DECIMAL(16,2));
    CREATE TEMPORARY TABLE rcv_actuales (tip VARCHAR(10), cta VARCHAR(20),
                                         debito DECIMAL(16,2), credito DECIMAL(16,2));
    -- Each product's inventory and cost accounts: those of the first of its
    -- subgroup, group and family whose contab is 1, the family's otherwise,
    -- as the invoice posted them (sp_totales_tmpven).
    SET @rv_cuentas = CONCAT(
      '(SELECT a.art_codigo, ',
      'IFNULL(IF(s.cod IS NOT NULL, s.puc_inv, IF(g.cod IS NOT NULL, g.puc_inv, f.puc_inv)), ',
      ''''') AS inv, ',
      'IFNULL(IF(s.cod IS NOT NULL, s.puc_cos, IF(g.cod IS NOT NULL, g.puc_cos, f.puc_cos)), ',
      ''''') AS cos FROM mae_productos a ',
      'LEFT JOIN mae_prod_sub s ON s.empresa = a.empresa AND s.cod = a.art_sub AND s.contab = 1 ',
      'LEFT JOIN mae_prod_gru g ON g.empresa = a.empresa AND g.cod = a.art_gru AND g.contab = 1 ',
      'LEFT JOIN mae_prod_fam f ON f.empresa = a.empresa AND f.cod = a.art_fam ',
      'WHERE a.empresa = ?) k ON k.art_codigo = d.det_cod ');
    -- Every read of the masters and of the voucher is a plain read
    -- (SELECT ... INTO), then written from what was read: a read feeding an
    -- INSERT or a DELETE would share-lock the rows it reads, and a session
    -- holding a product's, a family's or a voucher line's row (sessions read
    -- them) would hold the re-costing.
    SET SESSION group_concat_max_len = 1073741824;
    SET @rv_filas = NULL;
    SET @sql = CONCAT('SELECT JSON_ARRAYAGG(JSON_OBJECT(''tip'', x.tip, ''cta'', x.cta, ',
                      '''debito'', CAST(x.debito AS CHAR), ''credito'', CAST(x.credito AS CHAR))) ',
                      'INTO @rv_filas FROM (SELECT ''IN'' AS tip, k.inv AS cta, 0 AS debito, ',
                      'SUM(ABS(d.det_total)) AS credito FROM movinv_det_', v_anio, ' d JOIN ',
                      @rv_cuentas,
                      'WHERE d.cab_id = ? AND d.det_inv = 1 AND k.inv <> '''' GROUP BY k.inv ',
                      'UNION ALL SELECT ''CS'', k.cos, SUM(ABS(d.det_total)), 0 ',
                      'FROM movinv_det_', v_anio, ' d JOIN ', @rv_cuentas,
                      'WHERE d.cab_id = ? AND d.det_inv = 1 AND k.cos <> '''' GROUP BY k.cos) x');
    PREPARE s FROM @sql;
    EXECUTE s USING @rv_emp, @rv_cab, @rv_emp, @rv_cab;
    DEALLOCATE PREPARE s;
    INSERT INTO rcv_esperadas
      SELECT j.tip, j.cta, j.debito, j.credito
        FROM JSON_TABLE(IFNULL(@rv_filas, '[]'), '$[*]' COLUMNS (
               tip VARCHAR(10) PATH '$.tip', cta VARCHAR(20) PATH '$.cta',
               debito DECIMAL(40, 10) PATH '$.debito', credito DECIMAL(40, 10) PATH '$.credito')) j;
    -- The voucher's inventory and cost lines: by their kind; without one,
    -- credits on any family's inventory account and debits on any family's
    -- cost account.
    SET @rv_lineas = CONCAT('FROM movctb_det_', v_anio, ' l WHERE l.mov_id = ? AND ',
                            '(l.lmov_tiplin IN (''IN'', ''CS'') OR (l.lmov_tiplin = '''' AND (',
                            '(l.lmov_credito <> 0 AND RPAD(l.lmov_cta, 20, ''0'') IN ',
                            '(SELECT RPAD(puc_inv, 20, ''0'') FROM mae_prod_fam WHERE empresa = ? ',
                            'AND puc_inv <> '''')) OR (l.lmov_debito <> 0 AND ',
                            'RPAD(l.lmov_cta, 20, ''0'') IN (SELECT RPAD(puc_cos, 20, ''0'') ',
                            'FROM mae_prod_fam WHERE empresa = ? AND puc_cos <> '''')))))');
    SET @rv_filas = NULL;
    SET @sql = CONCAT('SELECT JSON_ARRAYAGG(JSON_OBJECT(''id'', l.lmov_id, ''tip'', ',
                      'IF(l.lmov_tiplin <> '''', l.lmov_tiplin, IF(l.lmov_credito <> 0, ''IN'', ''CS'')), ',
                      '''cta'', l.lmov_cta, ''debito'', CAST(l.lmov_debito AS CHAR), ',
                      '''credito'', CAST(l.lmov_credito AS CHAR))) INTO @rv_filas ', @rv_lineas);
    PREPARE s FROM @sql;
    EXECUTE s USING @rv_mov, @rv_emp, @rv_emp;
    DEALLOCATE PREPARE s;
    SET SESSION group_concat_max_len = v_gcl;
    SET @rv_filas = IFNULL(@rv_filas, '[]');
    INSERT INTO rcv_actuales
      SELECT j.tip, j.cta, SUM(j.debito), SUM(j.credito)
        FROM JSON_TABLE(@rv_filas, '$[*]' COLUMNS (
               tip VARCHAR(10) PATH '$.tip', cta VARCHAR(20) PATH '$.cta',
               debito DECIMAL(40, 10) PATH '$.debito', credito DECIMAL(40, 10) PATH '$.credito')) j
       GROUP BY j.tip, j.cta;
    SELECT COUNT(*) INTO v_distintas FROM rcv_esperadas e WHERE NOT EXISTS
      (SELECT 1 FROM rcv_actuales a WHERE a.tip = e.tip
          AND RPAD(a.cta, 20, '0') = RPAD(e.cta, 20, '0')
          AND a.debito = e.debito AND a.credito = e.credito);
    SELECT COUNT(*) INTO v_actuales FROM rcv_actuales;
    SELECT COUNT(*) INTO v_esperadas FROM rcv_esperadas;
    IF v_actuales <> v_esperadas THEN
      SET v_distintas = v_distintas + 1;
    END IF;
    IF v_distintas = 0 THEN
      DROP TEMPORARY TABLE IF EXISTS rcv_esperadas, rcv_actuales;
      SELECT 1 AS estado, 'Sin diferencias' AS mensaje;
      LEAVE proceso;
    END IF;
    -- The lines replaced, with their side rows, by the ids read above.
    SET @rv_ids = CONCAT('(SELECT j.id FROM JSON_TABLE(@rv_filas, ''$[*]'' COLUMNS ',
                         '(id INT UNSIGNED PATH ''$.id'')) j)');
    FOR t IN (SELECT 'movctb_doc_' AS p UNION ALL SELECT 'movctb_bas_' UNION ALL
              SELECT 'movctb_bco_') DO
      EXECUTE IMMEDIATE CONCAT('DELETE FROM ', t.p, v_anio, ' WHERE mov_id = ? AND lmov_id IN ',
                               @rv_ids)
        USING @rv_mov;
    END FOR;
    EXECUTE IMMEDIATE CONCAT('DELETE FROM movctb_det_', v_anio, ' WHERE mov_id = ? AND lmov_id IN ',
                             @rv_ids)
      USING @rv_mov;
    SET @sql = CONCAT('INSERT INTO movctb_det_', v_anio, ' (mov_id, lmov_cta, lmov_ter, ',
                      'lmov_concepto, lmov_tiplin, lmov_debito, lmov_credito, crea_fecha, ',
                      'crea_usuario) SELECT ?, cta, ?, ',
                      'IF(tip = ''CS'', ''Costo de ventas'', ''Inventario''), tip, ',
                      'debito, credito, teskalf_hora_legal(), ? FROM rcv_esperadas WHERE debito <> 0 OR credito <> 0');
    PREPARE s FROM @sql;
    EXECUTE s USING @rv_mov, @rv_nit, @rv_usu;
    DEALLOCATE PREPARE s;
    DROP TEMPORARY TABLE IF EXISTS rcv_esperadas, rcv_actuales;
    SELECT 1 AS estado, 'Factura recontabilizada' AS mensaje;
  END;
END;
