-- The account annexes: per account and value of one dimension of the lines
-- (p_dimension 'ter' the third party, 'suc' the branch, 'cen' the cost
-- centre, 'proy' the project; a fixed list, anything else is refused), the
-- opening and period debits and credits, the account's name and nature and
-- the value's name. Lines of "Activo" vouchers of the company in the start
-- date's year tables, dated up to the end date, each of an account of the
-- chart of its voucher date's year; opening: types of
-- com_ctb_mov 'S', or dated before the start; period: dated from the start,
-- of a type whose com_ctb_mov is not 'S'; types 'C' only when p_cierre is
-- 's'. A type missing from mae_comprobantes meets none of these tests: it is
-- left out without p_cierre, and with it counts only in the opening, when
-- dated before the start. Only accounts whose chart row keeps the dimension
-- (puc_ter, puc_suc, puc_cen, puc_proy) take part.
--   p_cta_ini, p_cta_fin: account bounds as typed, compared as text;
--   p_codigo: one value of the dimension (blank: every value);
--   p_terceros: the program's condition on lmov_ter; only its digit runs are
--     taken, as ids compared as numbers, never run as text; blank: every
--     third party; not blank with no digits: none; wide enough for the
--     condition of ten ids of 20 digits;
--   p_orden: 'dimension-codigo' or 'dimension-nombre' by the dimension's
--     value (its code or its name first) then the account; 'cuenta-codigo' or
--     'cuenta-nombre' by the account, then the value by code or by name.
-- Columns: lmov_cta, puc_nom, puc_nat, the dimension's code and name under
-- their own names (lmov_ter and TER_NOMBRE, lmov_suc and suc_nombre, lmov_cen
-- and cen_nombre, lmov_proy and proy_nombre), sa_deb, sa_cre, mov_deb,
-- mov_cre. A year without movement tables is the server's error.
CREATE OR REPLACE PROCEDURE sp_reporte_anexos(IN p_empresa INT UNSIGNED, IN p_desde VARCHAR(10),
                                              IN p_hasta VARCHAR(10), IN p_cta_ini VARCHAR(20),
                                              IN p_cta_fin VARCHAR(20), IN p_dimension VARCHAR(4),
                                              IN p_codigo VARCHAR(10),
                                              IN p_terceros VARCHAR(400), IN p_cierre VARCHAR(1),
                                              IN p_orden VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(p_hasta, '%Y/%m/%d');
  DECLARE v_dim VARCHAR(4) DEFAULT LOWER(TRIM(IFNULL(p_dimension, '')));
  DECLARE v_col VARCHAR(20);
  DECLARE v_flag VARCHAR(20);
  DECLARE v_ini VARCHAR(20) DEFAULT IFNULL(p_cta_ini, '');
  DECLARE v_fin VARCHAR(20) DEFAULT IFNULL(p_cta_fin, '');
  DECLARE v_cod VARCHAR(10) DEFAULT TRIM(IFNULL(p_codigo, ''));
  DECLARE v_cierre INT DEFAULT IF(LOWER(IFNULL(p_cierre, '')) = 's', 1, 0);
  -- Each id without its leading zeros: 0012 is the third party 12.
  DECLARE v_ids VARCHAR(400) DEFAULT REGEXP_REPLACE(
    TRIM(BOTH ',' FROM REGEXP_REPLACE(IFNULL(p_terceros, ''), '[^0-9]+', ',')),
    '(^|,)0+([0-9])', '\\1\\2');
  DECLARE v_con VARCHAR(400) DEFAULT TRIM(IFNULL(p_terceros, ''));
  DECLARE v_grupo VARCHAR(100);
  DECLARE v_cod_col VARCHAR(20);
  DECLARE v_nom_col VARCHAR(20);
  IF v_desde IS NULL OR v_hasta IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha del informe no válida';
  END IF;
  CASE v_dim
    WHEN 'ter' THEN SET v_col = 'd.lmov_ter', v_flag = 'k.puc_ter', v_cod_col = 'lmov_ter',
                        v_nom_col = 'TER_NOMBRE';
    WHEN 'suc' THEN SET v_col = 'd.lmov_suc', v_flag = 'k.puc_suc', v_cod_col = 'lmov_suc',
                        v_nom_col = 'suc_nombre';
    WHEN 'cen' THEN SET v_col = 'd.lmov_cen', v_flag = 'k.puc_cen', v_cod_col = 'lmov_cen',
                        v_nom_col = 'cen_nombre';
    WHEN 'proy' THEN SET v_col = 'd.lmov_proy', v_flag = 'k.puc_proy', v_cod_col = 'lmov_proy',
                         v_nom_col = 'proy_nombre';
    ELSE
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dimensión del anexo no válida';
  END CASE;
  SET v_grupo = IF(LOWER(IFNULL(p_orden, '')) LIKE '%-nombre', CONCAT(v_nom_col, ', dim_orden'),
                   CONCAT('dim_orden, ', v_nom_col));
  -- The lines summed per (account, value, voucher year) first; the
  -- account's chart row of that year (its name, nature and the dimension's
  -- flag) and the value's name join once per group: the chart row joined on
  -- every line was a read of its whole row a line, for the name and nature.
  -- The groups of one account, name, nature and value then add up.
  SET @anx_sql = REPLACE(CONCAT(
    'SELECT g.lmov_cta, IFNULL(k.puc_nom, '''') AS puc_nom, ',
    'IFNULL(k.puc_nat, ''Deb'') AS puc_nat, CAST(g.dim AS CHAR(20)) AS ', v_cod_col, ', ',
    'g.dim AS dim_orden, IFNULL(m.nombre, '''') AS ', v_nom_col, ', ',
    'SUM(g.sa_deb) AS sa_deb, SUM(g.sa_cre) AS sa_cre, SUM(g.mov_deb) AS mov_deb, ',
    'SUM(g.mov_cre) AS mov_cre FROM (',
    'SELECT d.lmov_cta, ', v_col, ' AS dim, YEAR(c.mov_fec) AS ano, ',
    'SUM(IF(b.com_ctb_mov = ''S'' OR c.mov_fec < ?, d.lmov_debito, 0)) AS sa_deb, ',
    'SUM(IF(b.com_ctb_mov = ''S'' OR c.mov_fec < ?, d.lmov_credito, 0)) AS sa_cre, ',
    'SUM(IF(b.com_ctb_mov <> ''S'' AND c.mov_fec >= ?, d.lmov_debito, 0)) ',
    ' AS mov_deb, ',
    'SUM(IF(b.com_ctb_mov <> ''S'' AND c.mov_fec >= ?, d.lmov_credito, 0)) ',
    ' AS mov_cre ',
    'FROM movctb_cab_YYYY c ',
    'JOIN movctb_det_YYYY d ON d.mov_id = c.id ',
    'LEFT JOIN mae_comprobantes b ON b.empresa = c.empresa AND b.com_cod = c.mov_tipo ',
    'WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec <= ? ',
    'AND (b.com_ctb_mov <> ''C'' OR ? = 1) ',
    'AND d.lmov_cta BETWEEN ? AND ? ',
    -- A blank value compares no column: a third party's id is a number.
    IF(v_cod = '', 'AND ? = '''' AND ? = '''' ', CONCAT('AND ? <> '''' AND ', v_col, ' = ? ')),
    'AND (? = '''' OR FIND_IN_SET(d.lmov_ter, ?) > 0) ',
    'GROUP BY d.lmov_cta, ', v_col, ', YEAR(c.mov_fec)) g ',
    'JOIN mae_puc k ON k.empresa = ? AND k.puc_ano = g.ano ',
    ' AND k.puc_cod = RPAD(g.lmov_cta, 20, ''0'') AND ', v_flag, ' = 1 ',
    CASE v_dim
      WHEN 'ter' THEN 'LEFT JOIN (SELECT TER_NIT AS cod, TER_NOMBRE AS nombre FROM vterceros) m ON m.cod = g.dim '
      WHEN 'suc' THEN 'LEFT JOIN mae_sucursales m ON m.empresa = ? AND m.cod = g.dim '
      WHEN 'cen' THEN 'LEFT JOIN mae_centros m ON m.empresa = ? AND m.cod = g.dim '
      ELSE 'LEFT JOIN mae_proyectos m ON m.empresa = ? AND m.cod = g.dim '
    END,
    IF(v_dim = 'ter', 'WHERE ? IS NOT NULL ', ''),
    'GROUP BY g.lmov_cta, k.puc_nom, k.puc_nat, g.dim, m.nombre ',
    'ORDER BY ',
    IF(LOWER(IFNULL(p_orden, '')) LIKE 'dimension-%', CONCAT(v_grupo, ', g.lmov_cta'),
       CONCAT('g.lmov_cta, ', v_grupo))), 'YYYY', YEAR(v_desde));
  PREPARE s FROM @anx_sql;
  EXECUTE s USING v_desde, v_desde, v_desde, v_desde, p_empresa, v_hasta, v_cierre, v_ini,
                  v_fin, v_cod, v_cod, v_con, v_ids, p_empresa, p_empresa;
  DEALLOCATE PREPARE s;
END;
