-- The accounting query's movement lines of one account in one month: the
-- lines of the company's 'Activo' vouchers of the year's tables dated in that
-- month, of the account and every account below it (as sp_consulta_ctb counts
-- them), narrowed by the third party (0: any), branch, cost centre and project
-- (blank: any); by voucher date, type, number and line order.
--
-- The three extra values follow the line's account in the year's chart: for
-- an account with control documents the document's type, number and due date
-- (movctb_doc_YYYY); for a bank account the bank document's type, number and
-- date (movctb_bco_YYYY); for an account with base and percentage the base and
-- the percentage of the line's base row (movctb_bas_YYYY), the third blank.
-- mov_fec comes as a date. A year without movement tables fails with the
-- server's "no such table" (1146).
CREATE OR REPLACE PROCEDURE sp_consulta_auxctb(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                               IN p_mes INT, IN p_cuenta VARCHAR(20),
                                               IN p_tercero BIGINT UNSIGNED,
                                               IN p_suc VARCHAR(5), IN p_cen VARCHAR(5),
                                               IN p_proy VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_cuenta VARCHAR(20) DEFAULT TRIM(IFNULL(p_cuenta, ''));
  DECLARE v_prefijo VARCHAR(41);
  DECLARE v_ter BIGINT UNSIGNED DEFAULT IFNULL(p_tercero, 0);
  DECLARE v_suc VARCHAR(5) DEFAULT TRIM(IFNULL(p_suc, ''));
  DECLARE v_cen VARCHAR(5) DEFAULT TRIM(IFNULL(p_cen, ''));
  DECLARE v_proy VARCHAR(10) DEFAULT TRIM(IFNULL(p_proy, ''));
  DECLARE v_desde DATE;
  DECLARE v_hasta DATE;
  DECLARE v_sql TEXT;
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
  IF p_mes IS NULL OR p_mes < 1 OR p_mes > 12 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Mes no válido';
  END IF;
  SET v_desde = MAKEDATE(p_anio, 1) + INTERVAL (p_mes - 1) MONTH;
  SET v_hasta = v_desde + INTERVAL 1 MONTH - INTERVAL 1 DAY;
  SET v_prefijo = CONCAT(REPLACE(REPLACE(REPLACE(v_cuenta, '\\', '\\\\'), '%', '\\%'), '_', '\\_'),
                         '%');
  SET v_sql = CONCAT(
    'SELECT c.mov_tipo, c.mov_num, c.mov_fec, d.lmov_concepto, d.lmov_debito, d.lmov_credito,',
    '       d.lmov_ter, d.lmov_suc, d.lmov_cen, d.lmov_proy,',
    '       CASE WHEN p.puc_doc = 1 THEN IFNULL(o.ldoc_tipdoc, '''')',
    '            WHEN p.puc_tipo_banco = 1 THEN IFNULL(q.lbco_tipo, '''')',
    '            WHEN p.puc_bp = 1 THEN IFNULL(CAST(b.lbas_base AS CHAR), '''')',
    '            ELSE '''' END AS lmov_ex1,',
    '       CASE WHEN p.puc_doc = 1 THEN IFNULL(o.ldoc_num, '''')',
    '            WHEN p.puc_tipo_banco = 1 THEN IFNULL(q.lbco_num, '''')',
    '            WHEN p.puc_bp = 1 THEN IFNULL(CAST(b.lbas_por AS CHAR), '''')',
    '            ELSE '''' END AS lmov_ex2,',
    '       CASE WHEN p.puc_doc = 1 THEN IFNULL(DATE_FORMAT(o.ldoc_vence, ''%Y/%m/%d''), '''')',
    '            WHEN p.puc_tipo_banco = 1 THEN IFNULL(DATE_FORMAT(q.lbco_fec, ''%Y/%m/%d''), '''')',
    '            ELSE '''' END AS lmov_ex3,',
    '       d.lmov_id, d.mov_id',
    '  FROM movctb_det_', p_anio, ' d',
    '  JOIN movctb_cab_', p_anio, ' c ON c.id = d.mov_id',
    '  LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ?',
    '                     AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'')',
    '  LEFT JOIN movctb_doc_', p_anio, ' o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id',
    '  LEFT JOIN movctb_bco_', p_anio, ' q ON q.mov_id = d.mov_id AND q.lmov_id = d.lmov_id',
    '  LEFT JOIN movctb_bas_', p_anio, ' b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id',
    ' WHERE d.lmov_cta LIKE ?',
    '   AND c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec BETWEEN ? AND ?',
    '   AND (? = 0 OR d.lmov_ter = ?) AND (? = '''' OR d.lmov_suc = ?)',
    '   AND (? = '''' OR d.lmov_cen = ?) AND (? = '''' OR d.lmov_proy = ?)',
    ' ORDER BY c.mov_fec, c.mov_tipo, c.mov_num, d.mov_id, d.lmov_orden, d.lmov_id');
  PREPARE s FROM v_sql;
  EXECUTE s USING p_anio, v_prefijo, p_empresa, v_desde, v_hasta, v_ter, v_ter, v_suc,
                  v_suc, v_cen, v_cen, v_proy, v_proy;
  DEALLOCATE PREPARE s;
END;
