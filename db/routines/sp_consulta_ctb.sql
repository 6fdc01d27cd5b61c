-- The accounting query's monthly balances of one account in one year: one row
-- per month with movement (mes, sa, debitos, creditos).
--
-- The lines that count are the ledger's: 'Activo' vouchers of the company in
-- the year's tables. A line of a voucher type whose com_ctb_mov is 'S' (the
-- opening) goes into sa of month 1, by the nature of the queried account in
-- the year's chart ("Cre" credit minus debit, otherwise debit minus credit);
-- every other line goes into the debits and credits of its voucher's month.
-- The account counts with every account below it (a title account sums its
-- sub-accounts): a line's account as posted starts with the given code.
--
-- With no third party (0) and blank branch, cost centre and project the sums
-- come from the monthly totals (movctb_totmes_YYYY); otherwise from the lines,
-- each filter given narrowing them. A year without movement tables fails with
-- the server's "no such table" (1146).
--
-- The statement names the year's table, so it is prepared, once per session,
-- database and year: @consulta_ctb_totales and @consulta_ctb_lineas say for
-- which the session's statements of those names are ready. Preparing costs
-- more than reading a year of one account's totals.
CREATE OR REPLACE PROCEDURE sp_consulta_ctb(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                            IN p_cuenta VARCHAR(20),
                                            IN p_tercero BIGINT UNSIGNED,
                                            IN p_suc VARCHAR(5), IN p_cen VARCHAR(5),
                                            IN p_proy VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  -- A session has no rights on a table that does not exist, and is told it
  -- may not read it: a year without tables is said as such.
  DECLARE EXIT HANDLER FOR 1142
  BEGIN
    IF NOT EXISTS (SELECT 1 FROM information_schema.tables
                    WHERE table_schema = DATABASE()
                      AND table_name = CONCAT('movctb_det_', p_anio)) THEN
      SIGNAL SQLSTATE '42S02' SET MYSQL_ERRNO = 1146,
        MESSAGE_TEXT = 'Año sin tablas de movimiento';
    END IF;
    RESIGNAL;
  END;
  IF p_anio IS NULL OR p_anio < 1000 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '42S02' SET MYSQL_ERRNO = 1146, MESSAGE_TEXT = 'Año sin tablas de movimiento';
  END IF;
  -- Few statements on the common road (no filter, the statement ready): each
  -- one costs about what reading a month of totals does.
  IF IFNULL(p_tercero, 0) = 0 AND TRIM(IFNULL(p_suc, '')) = '' AND TRIM(IFNULL(p_cen, '')) = ''
     AND TRIM(IFNULL(p_proy, '')) = '' THEN
    IF NOT @consulta_ctb_totales <=> CONCAT(DATABASE(), '.', p_anio) THEN
      -- Forgotten first: a failed PREPARE drops the statement it replaces.
      SET @consulta_ctb_totales = NULL;
      PREPARE consulta_ctb_totales FROM CONCAT(
        'SELECT CAST(IF(k.com_ctb_mov = ''S'', 1, t.mes) AS SIGNED) AS mes,',
        '       CAST(SUM(IF(k.com_ctb_mov = ''S'', IF(p.puc_nat = ''Cre'', t.credito - t.debito,',
        '                                               t.debito - t.credito), 0))',
        '            AS DECIMAL(16,2)) AS sa,',
        '       CAST(SUM(IF(k.com_ctb_mov = ''S'', 0, t.debito)) AS DECIMAL(16,2)) AS debitos,',
        '       CAST(SUM(IF(k.com_ctb_mov = ''S'', 0, t.credito)) AS DECIMAL(16,2)) AS creditos',
        '  FROM movctb_totmes_', p_anio, ' t',
        '  LEFT JOIN mae_comprobantes k ON k.empresa = t.empresa AND k.com_cod = t.mov_tipo',
        '  LEFT JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ?',
        '                     AND p.puc_cod = RPAD(?, 20, ''0'')',
        ' WHERE t.empresa = ? AND t.cuenta LIKE ?',
        ' GROUP BY 1 ORDER BY 1');
      SET @consulta_ctb_totales = CONCAT(DATABASE(), '.', p_anio);
    END IF;
    EXECUTE consulta_ctb_totales USING p_empresa, p_anio, TRIM(IFNULL(p_cuenta, '')), p_empresa,
      CONCAT(REPLACE(REPLACE(REPLACE(TRIM(IFNULL(p_cuenta, '')), '\\', '\\\\'), '%', '\\%'), '_',
                     '\\_'), '%');
  ELSE
    BEGIN
      DECLARE v_cuenta VARCHAR(20) DEFAULT TRIM(IFNULL(p_cuenta, ''));
      DECLARE v_ter BIGINT UNSIGNED DEFAULT IFNULL(p_tercero, 0);
      DECLARE v_suc VARCHAR(5) DEFAULT TRIM(IFNULL(p_suc, ''));
      DECLARE v_cen VARCHAR(5) DEFAULT TRIM(IFNULL(p_cen, ''));
      DECLARE v_proy VARCHAR(10) DEFAULT TRIM(IFNULL(p_proy, ''));
      IF NOT @consulta_ctb_lineas <=> CONCAT(DATABASE(), '.', p_anio) THEN
        SET @consulta_ctb_lineas = NULL;
        PREPARE consulta_ctb_lineas FROM CONCAT(
          'SELECT CAST(IF(k.com_ctb_mov = ''S'', 1, MONTH(c.mov_fec)) AS SIGNED) AS mes,',
          '       CAST(SUM(IF(k.com_ctb_mov = ''S'', IF(p.puc_nat = ''Cre'',',
          '                   d.lmov_credito - d.lmov_debito, d.lmov_debito - d.lmov_credito), 0))',
          '            AS DECIMAL(16,2)) AS sa,',
          '       CAST(SUM(IF(k.com_ctb_mov = ''S'', 0, d.lmov_debito)) AS DECIMAL(16,2))',
          '            AS debitos,',
          '       CAST(SUM(IF(k.com_ctb_mov = ''S'', 0, d.lmov_credito)) AS DECIMAL(16,2))',
          '            AS creditos',
          '  FROM movctb_det_', p_anio, ' d',
          '  JOIN movctb_cab_', p_anio, ' c ON c.id = d.mov_id',
          '  LEFT JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = c.mov_tipo',
          '  LEFT JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ?',
          '                     AND p.puc_cod = RPAD(?, 20, ''0'')',
          ' WHERE c.empresa = ? AND c.mov_estado = ''Activo''',
          '   AND d.lmov_cta LIKE ?',
          '   AND (? = 0 OR d.lmov_ter = ?) AND (? = '''' OR d.lmov_suc = ?)',
          '   AND (? = '''' OR d.lmov_cen = ?) AND (? = '''' OR d.lmov_proy = ?)',
          ' GROUP BY 1 ORDER BY 1');
        SET @consulta_ctb_lineas = CONCAT(DATABASE(), '.', p_anio);
      END IF;
      EXECUTE consulta_ctb_lineas USING p_empresa, p_anio, v_cuenta, p_empresa,
        CONCAT(REPLACE(REPLACE(REPLACE(v_cuenta, '\\', '\\\\'), '%', '\\%'), '_', '\\_'), '%'),
        v_ter, v_ter, v_suc, v_suc, v_cen, v_cen, v_proy, v_proy;
    END;
  END IF;
END;
