-- The shareholders' credit movements ("Movimientos Diarios" of the credits
-- reports) of the company between two dates 'YYYY/MM/DD', both included.
--
-- A movement is a line of an active cash receipt (a voucher type with
-- com_rdc), of the from-date's year tables and dated in the range, that pays
-- a credit instalment: its control document is the instalment's, type
-- "CRED" and number "<credit>-<NNN>" of a credit of the company, and it is
-- the receivable side, its credit amount the instalment value paid (the
-- receipt's interest lines carry the same document, and their concepts all
-- begin with "INT": they are not movements). Its interest is the credit
-- amount of the same receipt's lines "INT CORR <doc>", its late interest
-- that of its lines "INTxMORA <doc>", <doc> the control document as the
-- receipt writes it (type in 5, a blank, number in 20); 0 when none. An
-- instalment a receipt pays in two lines carries them on its first line
-- only, so they count once.
--
-- One row per movement and shareholder of the credit's policy (cred_pol_det),
-- the shares the amounts times pol_por / 100 rounded half up to whole pesos;
-- a credit without policy or shareholders gives no rows. Rows by shareholder
-- (name, then id), then date, receipt and instalment. A date that is not one,
-- or a year without movement tables, gives no rows.
CREATE OR REPLACE PROCEDURE sp_reporte_cred_accionistas(IN p_empresa INT UNSIGNED,
                                                        IN p_desde VARCHAR(10),
                                                        IN p_hasta VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT teskalf_fecha(TRIM(IFNULL(p_desde, '')), '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT teskalf_fecha(TRIM(IFNULL(p_hasta, '')), '%Y/%m/%d');
  DECLARE v_anio INT;
  IF v_desde IS NOT NULL AND v_hasta IS NOT NULL AND YEAR(v_desde) >= 1000 THEN
    SET v_anio = YEAR(v_desde);
  END IF;
  -- The year is a number the routine made: the only text joined in.
  IF v_anio IS NOT NULL AND (SELECT COUNT(*) FROM information_schema.tables
                              WHERE table_schema = DATABASE()
                                AND table_name IN (CONCAT('movctb_cab_', v_anio),
                                                   CONCAT('movctb_det_', v_anio),
                                                   CONCAT('movctb_doc_', v_anio))) = 3 THEN
    SET @cred_acc_sql = CONCAT(
      'WITH m AS (',
      'SELECT c.id AS mov_id, c.mov_tipo, c.mov_num, c.mov_fec, d.lmov_id, d.lmov_credito AS val_cta,',
      ' k.id1 AS credito, k.cred_deudor, k.cred_accionista,',
      ' SUBSTRING(o.ldoc_num, CHAR_LENGTH(k.id1) + 2) AS cuota,',
      ' CONCAT(RPAD(o.ldoc_tipdoc, 5, '' ''), '' '', RPAD(o.ldoc_num, 20, '' '')) AS doc',
      ' FROM movctb_cab_', v_anio, ' c',
      ' JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.mov_tipo AND t.com_rdc = 1',
      ' JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
      ' JOIN movctb_doc_', v_anio, ' o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id',
      ' JOIN cred_creditos_cab k ON k.empresa = c.empresa',
      '  AND SUBSTRING_INDEX(o.ldoc_num, ''-'', 1) = CAST(k.id1 AS CHAR)',
      ' WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec BETWEEN ? AND ?',
      '  AND o.ldoc_tipdoc = ''CRED'' AND o.ldoc_num REGEXP ''^[0-9]+-[0-9]{3}$''',
      '  AND d.lmov_credito > 0 AND d.lmov_concepto NOT LIKE ''INT%''), ',
      -- an instalment paid in two lines of one receipt counts its interest once, on its first
      'f AS (SELECT mov_id, doc, MIN(lmov_id) AS primera FROM m GROUP BY mov_id, doc), ',
      'v AS (SELECT m.*,',
      ' IF(m.lmov_id = f.primera, IFNULL((SELECT SUM(i.lmov_credito) FROM movctb_det_', v_anio, ' i',
      '  WHERE i.mov_id = m.mov_id AND i.lmov_concepto = CONCAT(''INT CORR '', m.doc)), 0), 0) AS val_int,',
      ' IF(m.lmov_id = f.primera, IFNULL((SELECT SUM(i.lmov_credito) FROM movctb_det_', v_anio, ' i',
      '  WHERE i.mov_id = m.mov_id AND i.lmov_concepto = CONCAT(''INTxMORA '', m.doc)), 0), 0) AS val_mor',
      ' FROM m JOIN f ON f.mov_id = m.mov_id AND f.doc = m.doc) ',
      'SELECT v.mov_tipo AS tmp_tdoc, v.mov_num AS tmp_ndoc,',
      ' DATE_FORMAT(v.mov_fec, ''%Y/%m/%d'') AS tmp_fdoc, v.cred_deudor AS tmp_cli_nit,',
      ' IFNULL(td.TER_NOMBRE, '''') AS nom_cli, v.credito AS tmp_num_cre, v.cuota AS tmp_num_cta,',
      ' v.val_cta AS tmp_val_cta, v.val_int AS tmp_val_int, v.val_mor AS tmp_val_mor,',
      ' a.pol_nit AS tmp_pol_nit, IFNULL(ta.TER_NOMBRE, '''') AS nom_acc, a.pol_por AS tmp_pol_par,',
      ' ROUND(v.val_cta * a.pol_por / 100) AS tmp_pol_cta,',
      ' ROUND(v.val_int * a.pol_por / 100) AS tmp_pol_int,',
      ' ROUND(v.val_mor * a.pol_por / 100) AS tmp_pol_mor',
      ' FROM v JOIN cred_pol_cab p ON p.pol_id = v.cred_accionista AND p.empresa = ?',
      ' JOIN cred_pol_det a ON a.pol_id = p.pol_id',
      ' LEFT JOIN vterceros td ON td.TER_NIT = v.cred_deudor',
      ' LEFT JOIN vterceros ta ON ta.TER_NIT = a.pol_nit',
      ' ORDER BY nom_acc, a.pol_nit, v.mov_fec, v.mov_tipo, v.mov_num, v.mov_id, v.credito,',
      ' v.cuota, v.lmov_id');
    PREPARE s FROM @cred_acc_sql;
    EXECUTE s USING p_empresa, v_desde, v_hasta, p_empresa;
    DEALLOCATE PREPARE s;
  END IF;
END;
