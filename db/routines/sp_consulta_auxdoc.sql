-- The movements that make up one control document's balance at a cut-off
-- date ('yyyy/mm/dd'), as sp_consulta_saldoc counts it: the lines of the
-- company's 'Activo' vouchers of the cut-off date's year tables dated up to
-- that day, of the account and the third party (0: any) whose document row
-- has the type and number given (blanks trimmed; an empty type and number are
-- the lines without a document row); by voucher date, type, number and line.
-- The dates come as dates. A year without movement tables fails with the
-- server's "no such table" (1146).
CREATE OR REPLACE PROCEDURE sp_consulta_auxdoc(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                               IN p_corte VARCHAR(10), IN p_cuenta VARCHAR(20),
                                               IN p_tercero BIGINT UNSIGNED,
                                               IN p_tipo VARCHAR(5), IN p_numero VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_corte DATE DEFAULT teskalf_fecha(TRIM(IFNULL(p_corte, '')), '%Y/%m/%d');
  DECLARE v_cuenta VARCHAR(20) DEFAULT TRIM(IFNULL(p_cuenta, ''));
  DECLARE v_ter BIGINT UNSIGNED DEFAULT IFNULL(p_tercero, 0);
  DECLARE v_tipo VARCHAR(5) DEFAULT TRIM(IFNULL(p_tipo, ''));
  DECLARE v_numero VARCHAR(20) DEFAULT TRIM(IFNULL(p_numero, ''));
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
    'SELECT c.mov_tipo, c.mov_num, c.mov_fec, d.lmov_concepto, d.lmov_debito, d.lmov_credito,',
    '       d.lmov_ter, d.lmov_suc, d.lmov_cen, d.lmov_proy,',
    '       IFNULL(o.ldoc_tipdoc, '''') AS lmov_tdoc, IFNULL(o.ldoc_num, '''') AS lmov_ndoc,',
    '       o.ldoc_vence AS lmov_vence',
    '  FROM movctb_det_', v_anio, ' d',
    '  JOIN movctb_cab_', v_anio, ' c ON c.id = d.mov_id',
    '  LEFT JOIN movctb_doc_', v_anio, ' o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id',
    ' WHERE d.lmov_cta = ?',
    '   AND c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec <= ?',
    '   AND (? = 0 OR d.lmov_ter = ?)',
    '   AND IFNULL(o.ldoc_tipdoc, '''') = ? AND IFNULL(o.ldoc_num, '''') = ?',
    ' ORDER BY c.mov_fec, c.mov_tipo, c.mov_num, d.mov_id, d.lmov_orden, d.lmov_id');
  PREPARE s FROM v_sql;
  EXECUTE s USING v_cuenta, p_empresa, v_corte, v_ter, v_ter, v_tipo, v_numero;
  DEALLOCATE PREPARE s;
END;
