-- The open control documents of a company's receivable accounts (chart flag
-- puc_tipo_cxc of the cut-off year) at a cut-off date, one row per account,
-- third party, branch, cost centre, project and document, with its balance
-- (debits less credits; positive: the customer owes it). The lines of
-- 'Activo' vouchers of the cut-off date's year tables dated up to it; the
-- branch, cost centre and project only where the account's chart row keeps
-- them (puc_suc, puc_cen, puc_proy), blank otherwise; a document whose
-- balance is zero is left out. Issue date: the earliest of
-- its lines; due date: the earliest; dias: days from that due date to the
-- cut-off (positive: overdue; 0 without a due date).
--   p_cta_ini, p_cta_fin: account bounds compared as text, a blank one open;
--   p_terceros: the program's condition on lmov_ter; only its digit runs are
--     taken, as ids, never run as text; blank: every third party;
--   p_suc, p_cen, p_proy: the line's branch, cost centre, project (blank: any);
--   p_zon, p_ven: the third party's zone and seller (blank, 0: any);
--   p_vinculo: a link kind's name (its first 20 characters); the third party
--     must carry it (blank: any);
--   p_orden: 'C' by third party id, anything else by name.
-- A year without movement tables is refused ("Año Sin Tablas de
-- Movimiento"), a failure as the point of sale's balance of the same
-- receivables and this program's payables are.
CREATE OR REPLACE PROCEDURE sp_reporte_tessaldoc(IN p_empresa INT UNSIGNED, IN p_corte VARCHAR(10),
                                                 IN p_cta_ini VARCHAR(20), IN p_cta_fin VARCHAR(20),
                                                 IN p_terceros VARCHAR(200), IN p_suc VARCHAR(5),
                                                 IN p_cen VARCHAR(5), IN p_proy VARCHAR(10),
                                                 IN p_zon VARCHAR(5), IN p_ven BIGINT UNSIGNED,
                                                 IN p_vinculo VARCHAR(20), IN p_orden VARCHAR(1))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_corte DATE DEFAULT STR_TO_DATE(p_corte, '%Y/%m/%d');
  DECLARE v_ini VARCHAR(20) DEFAULT TRIM(IFNULL(p_cta_ini, ''));
  DECLARE v_fin VARCHAR(20) DEFAULT TRIM(IFNULL(p_cta_fin, ''));
  DECLARE v_suc VARCHAR(5) DEFAULT TRIM(IFNULL(p_suc, ''));
  DECLARE v_cen VARCHAR(5) DEFAULT TRIM(IFNULL(p_cen, ''));
  DECLARE v_proy VARCHAR(10) DEFAULT TRIM(IFNULL(p_proy, ''));
  DECLARE v_zon VARCHAR(5) DEFAULT TRIM(IFNULL(p_zon, ''));
  DECLARE v_ven BIGINT UNSIGNED DEFAULT IFNULL(p_ven, 0);
  DECLARE v_vinc VARCHAR(20) DEFAULT TRIM(IFNULL(p_vinculo, ''));
  DECLARE v_ids VARCHAR(400) DEFAULT
    TRIM(BOTH ',' FROM REGEXP_REPLACE(IFNULL(p_terceros, ''), '[^0-9]+', ','));
  IF v_corte IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha del informe no válida';
  END IF;
  IF (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movctb_cab_', YEAR(v_corte)), CONCAT('movctb_det_', YEAR(v_corte)),
                            CONCAT('movctb_doc_', YEAR(v_corte)))) < 3 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento';
  END IF;
  SET @tsd_sql = REPLACE(CONCAT(
    'SELECT g.lmov_cta, g.puc_nom, g.lmov_ter, IFNULL(t.TER_NOMBRE, '''') AS ter_nombre, ',
    'IFNULL(t.TER_DIR, '''') AS ter_dir, IFNULL(t.TER_TEL, '''') AS ter_tel, ',
    'IFNULL(t.mun_nombre, '''') AS ter_mun, g.lmov_suc AS cab_suc, ',
    'IFNULL(s.nombre, '''') AS suc_nom, g.lmov_cen AS cab_cen, IFNULL(n.nombre, '''') AS cen_nom, ',
    'g.lmov_proy AS cab_proy, IFNULL(p.nombre, '''') AS proy_nom, ',
    'IFNULL(t.TER_ZON, '''') AS cab_zon, IFNULL(z.nombre, '''') AS zon_nom, ',
    'IFNULL(t.TER_VENDEDOR, 0) AS cab_ven, IFNULL(v.TER_NOMBRE, '''') AS ven_nom, ',
    'g.ldoc_tipdoc, g.ldoc_num, g.ldoc_fecemi, g.ldoc_vence, ',
    'IFNULL(DATEDIFF(?, g.ldoc_vence), 0) AS dias, g.saldo ',
    'FROM (SELECT d.lmov_cta, MAX(k.puc_nom) AS puc_nom, d.lmov_ter, ',
    '  IF(k.puc_suc = 1, d.lmov_suc, '''') AS lmov_suc, ',
    '  IF(k.puc_cen = 1, d.lmov_cen, '''') AS lmov_cen, ',
    '  IF(k.puc_proy = 1, d.lmov_proy, '''') AS lmov_proy, ',
    '  o.ldoc_tipdoc, o.ldoc_num, MIN(o.ldoc_fecemi) AS ldoc_fecemi, ',
    '  MIN(o.ldoc_vence) AS ldoc_vence, SUM(d.lmov_debito - d.lmov_credito) AS saldo ',
    '  FROM movctb_cab_YYYY c ',
    '  JOIN movctb_det_YYYY d FORCE INDEX (ix_movctb_det_cta_mov) ON d.mov_id = c.id ',
    '  JOIN movctb_doc_YYYY o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id ',
    '  JOIN mae_puc k ON k.empresa = c.empresa AND k.puc_ano = ? ',
    '   AND k.puc_cod = RPAD(d.lmov_cta, 20, ''0'') AND k.puc_tipo_cxc = 1 ',
    '  WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec <= ? ',
    '  AND (? = '''' OR d.lmov_cta >= ?) AND (? = '''' OR d.lmov_cta <= ?) ',
    '  AND (? = '''' OR FIND_IN_SET(d.lmov_ter, ?) > 0) ',
    '  AND (? = '''' OR d.lmov_suc = ?) AND (? = '''' OR d.lmov_cen = ?) ',
    '  AND (? = '''' OR d.lmov_proy = ?) ',
    '  GROUP BY d.lmov_cta, d.lmov_ter, 4, 5, 6, o.ldoc_tipdoc, o.ldoc_num ',
    '  HAVING saldo <> 0) g ',
    'LEFT JOIN vterceros t ON t.TER_NIT = g.lmov_ter ',
    'LEFT JOIN vterceros v ON v.TER_NIT = t.TER_VENDEDOR AND t.TER_VENDEDOR <> 0 ',
    'LEFT JOIN mae_sucursales s ON s.empresa = ? AND s.cod = g.lmov_suc ',
    'LEFT JOIN mae_centros n ON n.empresa = ? AND n.cod = g.lmov_cen ',
    'LEFT JOIN mae_proyectos p ON p.empresa = ? AND p.cod = g.lmov_proy ',
    'LEFT JOIN mae_zonas z ON z.empresa = ? AND z.cod = t.TER_ZON ',
    'WHERE (? = '''' OR t.TER_ZON = ?) AND (? = 0 OR t.TER_VENDEDOR = ?) ',
    'AND (? = '''' OR EXISTS (SELECT 1 FROM vtercerosvinc w WHERE w.TER_NIT = g.lmov_ter ',
    '  AND LEFT(w.vinc_nombre, 20) = ?)) ',
    'ORDER BY ', IF(UPPER(p_orden) = 'C', '', 'ter_nombre, '),
    'g.lmov_ter, g.lmov_cta, g.ldoc_tipdoc, g.ldoc_num, g.lmov_suc, g.lmov_cen, g.lmov_proy'),
    'YYYY', YEAR(v_corte));
  PREPARE s FROM @tsd_sql;
  EXECUTE s USING v_corte, YEAR(v_corte), p_empresa, v_corte, v_ini, v_ini, v_fin, v_fin,
                  v_ids, v_ids, v_suc, v_suc, v_cen, v_cen, v_proy, v_proy,
                  p_empresa, p_empresa, p_empresa, p_empresa, v_zon, v_zon, v_ven, v_ven,
                  v_vinc, v_vinc;
  DEALLOCATE PREPARE s;
END;
