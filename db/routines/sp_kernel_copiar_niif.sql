-- Carries a PCGA company's vouchers of a range of dates into the books of the
-- NIIF company linked to it, inside the caller's transaction, which it
-- neither starts nor commits. The NIIF company's copies of
-- the range (mov_sync 1; mov_sync_id the PCGA voucher's id) are replaced by
-- fresh copies of every 'Activo' PCGA voucher of the range whose type has
-- com_sync_niif 1: header, lines (each line's account mapped through the PCGA
-- chart's puc_ctbnalniif; blank: the same code) and the lines' document, base
-- and bank rows. A rerun never
-- duplicates, and a PCGA voucher annulled or changed since is followed. The
-- whole run is refused, naming the month or the account, when a NIIF month of
-- the range is locked or a mapped account is missing from the NIIF chart.
-- The caller must be an administrator or hold the accounting module ("2")
-- in the NIIF company it writes (fn_kernel_derecho; the PCGA company is only
-- read), and p_pcga must be the company the NIIF one is linked to
-- (empresas.emp_pcga, an administrator's setting): no other company's
-- vouchers are carried into its books.
CREATE OR REPLACE PROCEDURE sp_kernel_copiar_niif(IN p_pcga INT UNSIGNED, IN p_niif INT UNSIGNED,
                                                  IN p_ini DATE, IN p_fin DATE)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_anio INT;
  DECLARE v_mes DATE;
  DECLARE v_ini DATE;
  DECLARE v_fin DATE;
  DECLARE v_cta VARCHAR(20);
  DECLARE v_cab TEXT;
  DECLARE v_det TEXT;
  DECLARE v_otro TEXT;
  DECLARE v_texto VARCHAR(200);
  DECLARE v_vinculada INT UNSIGNED;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_copiar_niif THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_copiar_niif;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_copiar_niif = FALSE;
    SET @k_kernel_copiar_niif = TRUE;
    SAVEPOINT k_kernel_copiar_niif;
  END;
  IF NOT fn_kernel_derecho(p_niif, '2') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso en la empresa NIIF de la sincronización';
  END IF;
  SELECT MAX(emp_pcga) INTO v_vinculada FROM empresas WHERE cod = p_niif;
  IF p_pcga = 0 OR p_pcga IS NULL OR NOT (p_pcga <=> v_vinculada) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Empresa NO vinculada a PCGA';
  END IF;
  -- A start after the end is a range without days: nothing is copied.
  IF p_ini IS NULL OR p_fin IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Faltan las fechas de la sincronización';
  END IF;
  SET v_mes = p_ini - INTERVAL (DAY(p_ini) - 1) DAY;
  WHILE v_mes <= p_fin DO
    IF teskalfbloqueo(p_niif, YEAR(v_mes), MONTH(v_mes)) = 1 THEN
      SET v_texto = CONCAT('El mes ', DATE_FORMAT(v_mes, '%Y/%m'),
                           ' está bloqueado en la empresa NIIF');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_texto;
    END IF;
    SET v_mes = v_mes + INTERVAL 1 MONTH;
  END WHILE;

  SET v_anio = YEAR(p_ini);
  WHILE v_anio <= YEAR(p_fin) DO
    SET v_ini = GREATEST(p_ini, MAKEDATE(v_anio, 1));
    SET v_fin = LEAST(p_fin, MAKEDATE(v_anio + 1, 1) - INTERVAL 1 DAY);
    IF (SELECT COUNT(*) FROM information_schema.tables
         WHERE table_schema = DATABASE()
           AND table_name IN (CONCAT('movctb_cab_', v_anio), CONCAT('movctb_det_', v_anio))) = 2 THEN
      -- The vouchers to copy, and an account of theirs the NIIF chart lacks.
      SET @sql = CONCAT(
        'SELECT MIN(x.cta) INTO @falta FROM (',
        ' SELECT IF(TRIM(IFNULL(p.puc_ctbnalniif, '''')) = '''', d.lmov_cta, TRIM(p.puc_ctbnalniif)) AS cta',
        '  FROM movctb_cab_', v_anio, ' c',
        '  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.mov_tipo AND t.com_sync_niif = 1',
        '  JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
        '  LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ? AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'')',
        '  WHERE c.empresa = ? AND c.mov_fec BETWEEN ? AND ? AND c.mov_estado = ''Activo'' AND c.mov_sync = 0) x',
        ' WHERE NOT EXISTS (SELECT 1 FROM mae_puc n WHERE n.empresa = ? AND n.puc_ano = ?',
        '                      AND n.puc_cod = RPAD(x.cta, 20, ''0''))');
      SET @falta = NULL;
      PREPARE s FROM @sql;
      EXECUTE s USING v_anio, p_pcga, v_ini, v_fin, p_niif, v_anio;
      DEALLOCATE PREPARE s;
      IF @falta IS NOT NULL THEN
        SET v_cta = @falta;
        SET v_texto = CONCAT('La cuenta ', v_cta, ' no existe en el plan de cuentas NIIF de ', v_anio);
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_texto;
      END IF;

      -- The copies of the range, or of a source of the range, go with their rows.
      -- Each copy's source by its key: left to itself the server read every
      -- source header of the company for each copy (the company's date index).
      SET @desde = CONCAT(
        'movctb_cab_', v_anio, ' n LEFT JOIN movctb_cab_', v_anio,
        ' o FORCE INDEX (PRIMARY) ON o.id = n.mov_sync_id AND o.empresa = ', p_pcga);
      SET @donde = CONCAT(
        'n.empresa = ', p_niif, ' AND n.mov_sync = 1 AND (n.mov_fec BETWEEN ''', v_ini,
        ''' AND ''', v_fin, ''' OR o.mov_fec BETWEEN ''', v_ini, ''' AND ''', v_fin, ''')');
      FOR t IN (SELECT 'doc' AS k UNION ALL SELECT 'bas' UNION ALL SELECT 'bco'
                UNION ALL SELECT 'det' UNION ALL SELECT 'cab') DO
        SET @sql = IF(t.k = 'cab', CONCAT('DELETE n FROM ', @desde, ' WHERE ', @donde),
                      CONCAT('DELETE x FROM ', @desde, ' JOIN movctb_', t.k, '_', v_anio,
                             ' x ON x.mov_id = n.id WHERE ', @donde));
        PREPARE s FROM @sql;
        EXECUTE s;
        DEALLOCATE PREPARE s;
      END FOR;

      -- Every column but the keys is copied as it stands.
      SELECT GROUP_CONCAT(CONCAT('`', column_name, '`') ORDER BY ordinal_position) INTO v_cab
        FROM information_schema.columns
       WHERE table_schema = DATABASE() AND table_name = CONCAT('movctb_cab_', v_anio)
         AND column_name NOT IN ('id', 'empresa', 'mov_sync', 'mov_sync_id');
      SELECT GROUP_CONCAT(CONCAT('`', column_name, '`') ORDER BY ordinal_position) INTO v_det
        FROM information_schema.columns
       WHERE table_schema = DATABASE() AND table_name = CONCAT('movctb_det_', v_anio)
         AND column_name NOT IN ('lmov_id', 'mov_id', 'lmov_cta');
      SET @sql = CONCAT(
        'INSERT INTO movctb_cab_', v_anio, ' (empresa, mov_sync, mov_sync_id, ', v_cab, ')',
        ' SELECT ?, 1, c.id, c.', REPLACE(v_cab, ',', ', c.'), ' FROM movctb_cab_', v_anio, ' c',
        '  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.mov_tipo AND t.com_sync_niif = 1',
        ' WHERE c.empresa = ? AND c.mov_fec BETWEEN ? AND ? AND c.mov_estado = ''Activo'' AND c.mov_sync = 0',
        ' ORDER BY c.id');
      PREPARE s FROM @sql;
      EXECUTE s USING p_niif, p_pcga, v_ini, v_fin;
      DEALLOCATE PREPARE s;
      SET @sql = CONCAT(
        'INSERT INTO movctb_det_', v_anio, ' (mov_id, lmov_cta, ', v_det, ')',
        ' SELECT n.id, IF(TRIM(IFNULL(p.puc_ctbnalniif, '''')) = '''', d.lmov_cta, TRIM(p.puc_ctbnalniif)), d.',
        REPLACE(v_det, ',', ', d.'),
        '  FROM movctb_cab_', v_anio, ' n',
        '  JOIN movctb_det_', v_anio, ' d ON d.mov_id = n.mov_sync_id',
        '  LEFT JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ? AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'')',
        ' WHERE n.empresa = ? AND n.mov_sync = 1 AND n.mov_fec BETWEEN ? AND ?',
        ' ORDER BY n.id, d.lmov_id');
      PREPARE s FROM @sql;
      EXECUTE s USING p_pcga, v_anio, p_niif, v_ini, v_fin;
      DEALLOCATE PREPARE s;

      -- A copy's lines were inserted in the order of their source's lines, so
      -- the n-th line of a copy (by lmov_id) is the copy of its source's n-th:
      -- the document, base and bank rows of a source line go to that line.
      SET @pares = CONCAT(
        '(SELECT c.lmov_id AS nuevo, s.mov_id AS fuente_mov, s.lmov_id AS fuente, c.mov_id',
        '   FROM (SELECT d.lmov_id, d.mov_id, n.mov_sync_id,',
        '                ROW_NUMBER() OVER (PARTITION BY d.mov_id ORDER BY d.lmov_id) AS r',
        '           FROM movctb_cab_', v_anio, ' n JOIN movctb_det_', v_anio, ' d ON d.mov_id = n.id',
        '          WHERE n.empresa = ? AND n.mov_sync = 1 AND n.mov_fec BETWEEN ? AND ?) c',
        '   JOIN (SELECT d.lmov_id, d.mov_id,',
        '                ROW_NUMBER() OVER (PARTITION BY d.mov_id ORDER BY d.lmov_id) AS r',
        '           FROM movctb_cab_', v_anio, ' n JOIN movctb_det_', v_anio, ' d ON d.mov_id = n.mov_sync_id',
        '          WHERE n.empresa = ? AND n.mov_sync = 1 AND n.mov_fec BETWEEN ? AND ?) s',
        '     ON s.mov_id = c.mov_sync_id AND s.r = c.r) m');
      FOR t IN (SELECT 'doc' AS k UNION ALL SELECT 'bas' UNION ALL SELECT 'bco') DO
        SELECT GROUP_CONCAT(CONCAT('`', column_name, '`') ORDER BY ordinal_position) INTO v_otro
          FROM information_schema.columns
         WHERE table_schema = DATABASE() AND table_name = CONCAT('movctb_', t.k, '_', v_anio)
           AND column_name NOT IN ('mov_id', 'lmov_id', 'fila_id');
        SET @sql = CONCAT(
          'INSERT INTO movctb_', t.k, '_', v_anio, ' (mov_id, lmov_id, ', v_otro, ')',
          ' SELECT m.mov_id, m.nuevo, x.', REPLACE(v_otro, ',', ', x.'), ' FROM ', @pares,
          ' JOIN movctb_', t.k, '_', v_anio, ' x ON x.mov_id = m.fuente_mov AND x.lmov_id = m.fuente',
          ' ORDER BY m.mov_id, m.nuevo');
        PREPARE s FROM @sql;
        EXECUTE s USING p_niif, v_ini, v_fin, p_niif, v_ini, v_fin;
        DEALLOCATE PREPARE s;
      END FOR;
    END IF;
    SET v_anio = v_anio + 1;
  END WHILE;
END;
