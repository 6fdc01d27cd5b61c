-- The accounting query's control documents of one account with a balance at
-- a cut-off date ('yyyy/mm/dd'): the lines of the company's 'Activo' vouchers
-- of the cut-off date's year tables dated up to that day, of the account (as
-- posted) and the third party (0: every
-- third party), by document type and number and third party. Lines without a
-- document row count under an empty type and number, dated by their voucher.
-- A balance is debit minus credit on a 'Deb' account, credit minus debit
-- otherwise; documents at zero are left out. The issue date is the earliest
-- line's, the due date the latest; diasv counts from the due date to the
-- cut-off date (positive when overdue). p_modo 1 is the only listing: the
-- documents with a balance. The dates come as dates, by type and number.
-- A year without movement tables fails with the server's "no such table" (1146).
CREATE OR REPLACE PROCEDURE sp_consulta_saldoc(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                               IN p_corte VARCHAR(10), IN p_cuenta VARCHAR(20),
                                               IN p_tercero BIGINT UNSIGNED, IN p_modo INT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_corte DATE DEFAULT teskalf_fecha(TRIM(IFNULL(p_corte, '')), '%Y/%m/%d');
  DECLARE v_cuenta VARCHAR(20) DEFAULT TRIM(IFNULL(p_cuenta, ''));
  DECLARE v_ter BIGINT UNSIGNED DEFAULT IFNULL(p_tercero, 0);
  DECLARE v_anio INT;
  DECLARE v_sql TEXT;
  -- A session has no rights on a table that does not exist, and is told it
  -- may not read it: a year without tables is said as such.
  DECLARE EXIT HANDLER FOR 1142
  BEGIN
    IF NOT EXISTS (SELECT 1 FROM information_schema.tables
                    WHERE table_schema = DATABASE()
                      AND table_name = CONCAT('movctb_det_', v_anio)) THEN
      SIGNAL SQLSTATE '42S02' SET MYSQL_ERRNO = 1146,
        MESSAGE_TEXT = 'Año sin tablas de movimiento';
    END IF;
    RESIGNAL;
  END;
  -- The query takes February's 29th as its last day in every year that 4
  -- divides: a day past its month's end (2100/02/29) stands for that month's
  -- last.
  IF v_corte IS NULL AND TRIM(IFNULL(p_corte, '')) REGEXP '^[0-9]{4}/[0-9]{2}/(29|30|31)$' THEN
    SET v_corte = LAST_DAY(teskalf_fecha(CONCAT(LEFT(TRIM(p_corte), 8), '01'), '%Y/%m/%d'));
  END IF;
  IF v_corte IS NULL OR YEAR(v_corte) < 1000 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de corte no válida';
  END IF;
  SET v_anio = YEAR(v_corte);
  SET v_sql = CONCAT(
    'SELECT u.ldoc_tipdoc, u.ldoc_num, u.ldoc_fecemi, u.ldoc_vence,',
    '       CAST(IFNULL(DATEDIFF(?, u.ldoc_vence), 0) AS SIGNED) AS diasv, u.saldo',
    '  FROM (SELECT IFNULL(o.ldoc_tipdoc, '''') AS ldoc_tipdoc, IFNULL(o.ldoc_num, '''') AS ldoc_num,',
    '               MIN(IFNULL(o.ldoc_fecemi, c.mov_fec)) AS ldoc_fecemi,',
    '               MAX(IFNULL(o.ldoc_vence, c.mov_fec)) AS ldoc_vence,',
    '               CAST(SUM(IF(IFNULL(p.puc_nat, ''Deb'') = ''Cre'', d.lmov_credito - d.lmov_debito,',
    '                           d.lmov_debito - d.lmov_credito)) AS DECIMAL(16,2)) AS saldo',
    '          FROM movctb_det_', v_anio, ' d',
    '          JOIN movctb_cab_', v_anio, ' c ON c.id = d.mov_id',
    '          LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ?',
    '                             AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'')',
    '          LEFT JOIN movctb_doc_', v_anio, ' o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id',
    '         WHERE d.lmov_cta = ?',
    '           AND c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec <= ?',
    '           AND (? = 0 OR d.lmov_ter = ?)',
    '         GROUP BY 1, 2, d.lmov_ter',
    '        HAVING saldo <> 0) u',
    ' ORDER BY u.ldoc_tipdoc, u.ldoc_num');
  PREPARE s FROM v_sql;
  EXECUTE s USING v_corte, v_anio, v_cuenta, p_empresa, v_corte, v_ter, v_ter;
  DEALLOCATE PREPARE s;
END;
