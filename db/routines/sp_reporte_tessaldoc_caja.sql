-- The receivables' balances as the point of sale lists them at a cut-off
-- date: every line of a receivable account (chart flag puc_tipo_cxc of the
-- line's year) of 'Activo' vouchers of the cut-off date's year tables dated
-- up to it, with or without a control document, one row per account, third
-- party and document (type and number, blank without one), with its balance
-- (debits less credits); a zero balance is left out. The sales document of
-- the control document gives the branch, centre, project, zone and seller
-- (one row per document, so a document's lines are never counted twice);
-- without one the branch, centre and project read "0", the zone blank.
-- Issue date: the earliest of the document's lines, else of their vouchers;
-- due date: the latest of its debit lines as "yy/mm/dd", "0001/01/01" when
-- none has one;
-- dias: days from the earliest due date (issue date when p_desde_emision) to
-- the cut-off, 0 without one.
--   p_cta_ini, p_cta_fin: account bounds compared as text, NULL for the
--     whole chart;
--   p_terceros: third party ids separated by commas, blank: every one;
--   p_vinculo: the name of a link kind the third party must carry, NULL:
--     any;
--   p_suc, p_cen, p_proy, p_zon, p_ven: the sales document's branch, cost
--     centre, project, zone and seller, NULL: any;
--   p_orden: 'C' by third party id, anything else by name.
-- A year without movement tables is refused ("Año Sin Tablas de
-- Movimiento"), as sp_reporte_tessaldoc refuses it.
CREATE OR REPLACE PROCEDURE sp_reporte_tessaldoc_caja(
    IN p_empresa INT UNSIGNED, IN p_corte VARCHAR(10), IN p_cta_ini VARCHAR(20),
    IN p_cta_fin VARCHAR(20), IN p_terceros VARCHAR(500), IN p_vinculo VARCHAR(20),
    IN p_suc VARCHAR(5), IN p_cen VARCHAR(5), IN p_proy VARCHAR(5), IN p_zon VARCHAR(5),
    IN p_ven DECIMAL(20, 0), IN p_orden VARCHAR(1), IN p_desde_emision BOOLEAN)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_corte DATE DEFAULT STR_TO_DATE(p_corte, '%Y/%m/%d');
  DECLARE v_ids VARCHAR(500) DEFAULT TRIM(IFNULL(p_terceros, ''));
  IF v_corte IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha del informe no válida';
  END IF;
  IF (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movctb_cab_', YEAR(v_corte)), CONCAT('movctb_det_', YEAR(v_corte)),
                            CONCAT('movctb_doc_', YEAR(v_corte)),
                            CONCAT('movinv_cab_', YEAR(v_corte)))) < 4 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento';
  END IF;
  SET @tsc_sql = REPLACE(CONCAT(
    'SELECT d.lmov_cta AS lmov_cta, k.puc_nom AS puc_nom, d.lmov_ter AS lmov_ter, ',
    'IFNULL(t.ter_nombre, '''') AS ter_nombre, IFNULL(t.ter_dir, '''') AS ter_dir, ',
    'IFNULL(t.ter_tel, '''') AS ter_tel, IFNULL(t.mun_nombre, '''') AS ter_mun, ',
    'SUM(d.lmov_debito - d.lmov_credito) AS saldo, ',
    'IFNULL(o.ldoc_tipdoc, '''') AS ldoc_tipdoc, IFNULL(o.ldoc_num, '''') AS ldoc_num, ',
    'DATE_FORMAT(IFNULL(MIN(o.ldoc_fecemi), MIN(c.mov_fec)), ''%Y/%m/%d'') AS ldoc_fecemi, ',
    'IFNULL(MAX(CASE WHEN d.lmov_debito > 0 THEN DATE_FORMAT(o.ldoc_vence, ''%y/%m/%d'') ',
    'ELSE ''0001/01/01'' END), ''0001/01/01'') AS ldoc_vence, ',
    'IFNULL(DATEDIFF(?, MIN(o.', IF(p_desde_emision, 'ldoc_fecemi', 'ldoc_vence'), ')), 0) AS dias, ',
    'IFNULL(MAX(fac.cab_suc), ''0'') AS cab_suc, IFNULL(MAX(s.nombre), '''') AS suc_nom, ',
    'IFNULL(MAX(fac.cab_cen), ''0'') AS cab_cen, IFNULL(MAX(n.nombre), '''') AS cen_nom, ',
    'IFNULL(MAX(fac.cab_proy), ''0'') AS cab_proy, IFNULL(MAX(p.nombre), '''') AS proy_nom, ',
    'IFNULL(MAX(fac.cab_ven), 0) AS cab_ven, IFNULL(MAX(v.ter_nombre), '''') AS ven_nom, ',
    'IFNULL(MAX(fac.cab_zon), '''') AS cab_zon, IFNULL(MAX(z.nombre), '''') AS zon_nom ',
    'FROM movctb_det_YYYY d JOIN movctb_cab_YYYY c ON d.mov_id = c.id ',
    'LEFT JOIN movctb_doc_YYYY o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id ',
    'JOIN mae_puc k ON c.empresa = k.empresa AND RPAD(d.lmov_cta, 20, ''0'') = k.puc_cod ',
    'LEFT JOIN vterceros t ON d.lmov_ter = t.ter_nit ',
    'LEFT JOIN (SELECT cab_tip, cab_num, MAX(cab_suc) AS cab_suc, MAX(cab_cen) AS cab_cen, ',
    '  MAX(cab_proy) AS cab_proy, MAX(cab_zon) AS cab_zon, MAX(cab_ven) AS cab_ven ',
    '  FROM movinv_cab_YYYY WHERE empresa = ? GROUP BY cab_tip, cab_num) fac ',
    '  ON fac.cab_tip = o.ldoc_tipdoc AND fac.cab_num = o.ldoc_num ',
    'LEFT JOIN mae_sucursales s ON s.empresa = c.empresa AND s.cod = fac.cab_suc ',
    'LEFT JOIN mae_centros n ON n.empresa = c.empresa AND n.cod = fac.cab_cen ',
    'LEFT JOIN mae_proyectos p ON p.empresa = c.empresa AND p.cod = fac.cab_proy ',
    'LEFT JOIN mae_zonas z ON z.empresa = c.empresa AND z.cod = fac.cab_zon ',
    'LEFT JOIN vterceros v ON fac.cab_ven = v.ter_nit ',
    'WHERE c.empresa = ? AND c.mov_fec <= ? AND c.mov_estado = ''Activo'' ',
    'AND k.puc_ano = YEAR(c.mov_fec) AND k.puc_tipo_cxc = TRUE ',
    'AND (? IS NULL OR d.lmov_cta >= ?) AND (? IS NULL OR d.lmov_cta <= ?) ',
    'AND (? IS NULL OR EXISTS (SELECT 1 FROM vtercerosvinc w WHERE w.ter_nit = d.lmov_ter ',
    '  AND w.vinc_nombre = ?)) ',
    'AND (? = '''' OR FIND_IN_SET(CAST(d.lmov_ter AS CHAR), ?) > 0) ',
    'AND (? IS NULL OR fac.cab_suc = ?) AND (? IS NULL OR fac.cab_cen = ?) ',
    'AND (? IS NULL OR fac.cab_proy = ?) AND (? IS NULL OR fac.cab_zon = ?) ',
    'AND (? IS NULL OR fac.cab_ven = ?) ',
    'GROUP BY d.lmov_cta, k.puc_nom, d.lmov_ter, t.ter_nombre, t.ter_dir, t.ter_tel, ',
    't.mun_nombre, o.ldoc_tipdoc, o.ldoc_num HAVING saldo <> 0 ',
    'ORDER BY ', IF(UPPER(p_orden) = 'C', '', 'ter_nombre, '),
    'lmov_ter, lmov_cta, ldoc_tipdoc, ldoc_num'),
    'YYYY', YEAR(v_corte));
  PREPARE s FROM @tsc_sql;
  EXECUTE s USING v_corte, p_empresa, p_empresa, v_corte, p_cta_ini, p_cta_ini, p_cta_fin,
                  p_cta_fin, p_vinculo, p_vinculo, v_ids, v_ids, p_suc, p_suc, p_cen, p_cen,
                  p_proy, p_proy, p_zon, p_zon, p_ven, p_ven;
  DEALLOCATE PREPARE s;
END;
