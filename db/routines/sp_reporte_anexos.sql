-- The account annexes: per account and value of one dimension of the lines
-- (p_dimension 'ter' the third party, 'suc' the branch, 'cen' the cost
-- centre, 'proy' the project; a fixed list, anything else is refused), the
-- opening and period debits and credits, the account's name and nature and
-- the value's name. The ledger's one rule set (sp_saldos_cuentas): lines of
-- "Activo" vouchers of the company in the start date's year tables, dated
-- from January 1 to the end date; opening: types of com_ctb_mov 'S', or
-- dated before the start; period: the rest, kind 'M', and 'C' when p_cierre
-- is 's' (with anything else kind 'C' counts nowhere); a type missing from
-- mae_comprobantes counts as 'M'. Only accounts whose chart row keeps the
-- dimension (puc_ter, puc_suc, puc_cen, puc_proy) take part.
--   p_cta_ini, p_cta_fin: account bounds compared as text, a blank one open;
--   p_codigo: one value of the dimension (blank: every value);
--   p_terceros: the program's condition on lmov_ter; only its digit runs are
--     taken, as ids, never run as text; blank: every third party;
--   p_orden: 'dimension-codigo' or 'dimension-nombre' by the dimension's
--     value (its code or its name first) then the account; 'cuenta-codigo' or
--     'cuenta-nombre' by the account, then the value by code or by name.
-- Columns: lmov_cta, puc_nom, puc_nat, dim_cod (the value as text), dim_nom,
-- sa_deb, sa_cre, mov_deb, mov_cre. A year without movement tables answers
-- no rows.
CREATE OR REPLACE PROCEDURE sp_reporte_anexos(IN p_empresa INT UNSIGNED, IN p_desde VARCHAR(10),
                                              IN p_hasta VARCHAR(10), IN p_cta_ini VARCHAR(20),
                                              IN p_cta_fin VARCHAR(20), IN p_dimension VARCHAR(4),
                                              IN p_codigo VARCHAR(10),
                                              IN p_terceros VARCHAR(200), IN p_cierre VARCHAR(1),
                                              IN p_orden VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(p_hasta, '%Y/%m/%d');
  DECLARE v_dim VARCHAR(4) DEFAULT LOWER(TRIM(IFNULL(p_dimension, '')));
  DECLARE v_col VARCHAR(20);
  DECLARE v_flag VARCHAR(20);
  DECLARE v_ini VARCHAR(20) DEFAULT TRIM(IFNULL(p_cta_ini, ''));
  DECLARE v_fin VARCHAR(20) DEFAULT TRIM(IFNULL(p_cta_fin, ''));
  DECLARE v_cod VARCHAR(10) DEFAULT TRIM(IFNULL(p_codigo, ''));
  DECLARE v_cierre INT DEFAULT IF(LOWER(IFNULL(p_cierre, '')) = 's', 1, 0);
  DECLARE v_ids VARCHAR(400) DEFAULT
    TRIM(BOTH ',' FROM REGEXP_REPLACE(IFNULL(p_terceros, ''), '[^0-9]+', ','));
  DECLARE v_grupo VARCHAR(100);
  IF v_desde IS NULL OR v_hasta IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha del informe no válida';
  END IF;
  CASE v_dim
    WHEN 'ter' THEN SET v_col = 'd.lmov_ter', v_flag = 'k.puc_ter';
    WHEN 'suc' THEN SET v_col = 'd.lmov_suc', v_flag = 'k.puc_suc';
    WHEN 'cen' THEN SET v_col = 'd.lmov_cen', v_flag = 'k.puc_cen';
    WHEN 'proy' THEN SET v_col = 'd.lmov_proy', v_flag = 'k.puc_proy';
    ELSE
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dimensión del anexo no válida';
  END CASE;
  -- The year's tables as the caller sees them.
  IF (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movctb_cab_', YEAR(v_desde)), CONCAT('movctb_det_', YEAR(v_desde)),
                            CONCAT('movctb_doc_', YEAR(v_desde)))) < 3 THEN
    SELECT '' AS lmov_cta, '' AS puc_nom, '' AS puc_nat, '' AS dim_cod, '' AS dim_nom,
           0 AS sa_deb, 0 AS sa_cre, 0 AS mov_deb, 0 AS mov_cre
      FROM DUAL WHERE FALSE;
  ELSE
    SET v_grupo = IF(LOWER(IFNULL(p_orden, '')) LIKE '%-nombre', 'dim_nom, dim_orden',
                     'dim_orden, dim_nom');
    -- The lines summed per (account, value) first; the account's chart row
    -- (its name, nature and the dimension's flag) and the value's name join
    -- once per group: the chart row joined on every line was a read of its
    -- whole row a line, for the name and nature.
    SET @anx_sql = REPLACE(CONCAT(
      'SELECT g.lmov_cta, IFNULL(k.puc_nom, '''') AS puc_nom, ',
      'IFNULL(k.puc_nat, ''Deb'') AS puc_nat, CAST(g.dim AS CHAR(20)) AS dim_cod, ',
      'g.dim AS dim_orden, IFNULL(m.nombre, '''') AS dim_nom, ',
      'g.sa_deb, g.sa_cre, g.mov_deb, g.mov_cre FROM (',
      'SELECT d.lmov_cta, ', v_col, ' AS dim, ',
      'SUM(IF(IFNULL(b.com_ctb_mov, ''M'') = ''S'' OR c.mov_fec < ?, d.lmov_debito, 0)) AS sa_deb, ',
      'SUM(IF(IFNULL(b.com_ctb_mov, ''M'') = ''S'' OR c.mov_fec < ?, d.lmov_credito, 0)) AS sa_cre, ',
      'SUM(IF(IFNULL(b.com_ctb_mov, ''M'') <> ''S'' AND c.mov_fec >= ?, d.lmov_debito, 0)) ',
      ' AS mov_deb, ',
      'SUM(IF(IFNULL(b.com_ctb_mov, ''M'') <> ''S'' AND c.mov_fec >= ?, d.lmov_credito, 0)) ',
      ' AS mov_cre ',
      'FROM movctb_cab_YYYY c ',
      'JOIN movctb_det_YYYY d ON d.mov_id = c.id ',
      'LEFT JOIN mae_comprobantes b ON b.empresa = c.empresa AND b.com_cod = c.mov_tipo ',
      'WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec BETWEEN ? AND ? ',
      'AND (IFNULL(b.com_ctb_mov, ''M'') <> ''C'' OR ? = 1) ',
      'AND (? = '''' OR d.lmov_cta >= ?) AND (? = '''' OR d.lmov_cta <= ?) ',
      -- A blank value compares no column: a third party's id is a number.
      IF(v_cod = '', 'AND ? = '''' AND ? = '''' ', CONCAT('AND ? <> '''' AND ', v_col, ' = ? ')),
      'AND (? = '''' OR FIND_IN_SET(d.lmov_ter, ?) > 0) ',
      'GROUP BY d.lmov_cta, ', v_col, ') g ',
      'JOIN mae_puc k ON k.empresa = ? AND k.puc_ano = YYYY ',
      ' AND k.puc_cod = RPAD(g.lmov_cta, 20, ''0'') AND ', v_flag, ' = 1 ',
      CASE v_dim
        WHEN 'ter' THEN 'LEFT JOIN (SELECT TER_NIT AS cod, TER_NOMBRE AS nombre FROM vterceros) m ON m.cod = g.dim '
        WHEN 'suc' THEN 'LEFT JOIN mae_sucursales m ON m.empresa = ? AND m.cod = g.dim '
        WHEN 'cen' THEN 'LEFT JOIN mae_centros m ON m.empresa = ? AND m.cod = g.dim '
        ELSE 'LEFT JOIN mae_proyectos m ON m.empresa = ? AND m.cod = g.dim '
      END,
      IF(v_dim = 'ter', 'WHERE ? IS NOT NULL ', ''),
      'ORDER BY ',
      IF(LOWER(IFNULL(p_orden, '')) LIKE 'dimension-%', CONCAT(v_grupo, ', g.lmov_cta'),
         CONCAT('g.lmov_cta, ', v_grupo))), 'YYYY', YEAR(v_desde));
    PREPARE s FROM @anx_sql;
    EXECUTE s USING v_desde, v_desde, v_desde, v_desde, p_empresa, MAKEDATE(YEAR(v_desde), 1),
                    LEAST(v_hasta, MAKEDATE(YEAR(v_desde) + 1, 1) - INTERVAL 1 DAY),
                    v_cierre, v_ini, v_ini, v_fin, v_fin, v_cod, v_cod, v_ids, v_ids, p_empresa,
                    p_empresa;
    DEALLOCATE PREPARE s;
  END IF;
END;
