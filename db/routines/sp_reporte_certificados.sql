-- The withholding certificates: per third party the lines of the accounts of
-- one withholding kind, for the company and the period (both dates in the
-- start date's year). p_tipo is the kind as the certificates' list names it,
-- in any case and with trailing blanks: 'renta', 'iva', 'cree' or 'ica',
-- which read the accounts whose chart row (the start year's, by the posted
-- code padded with '0') keeps the kind's code in puc_tipoimp ('06', '05',
-- 'CREE', '07'); anything else is refused. p_terceros is the reports form's
-- condition on lmov_ter: only its digit runs are taken, as ids, never run as
-- text; blank: every third party. Lines of "Activo" vouchers dated in the
-- period, opening-balance types out (a type the company lacks counts as a
-- movement). Per line: lmov_cta, puc_nom, lmov_ter, ter_dv, ter_nombre, the
-- base and rate its voucher kept (movctb_bas; zero when none), lmov_valor
-- the value withheld (credit less debit, so a reversal is negative),
-- lmov_calculado the base times the rate, lmov_diferencia the computed value
-- less the value withheld. Ordered by third party, account, date and line.
-- The kind's accounts are found first, in the month totals; their lines are
-- then read by account and each line's header by its key, in that order
-- (left to itself the server read every header and line of the year and
-- joined the bases and third parties to each before it dropped the other
-- accounts' lines: 6.0 s against 2.3 s at 1M lines). A year without movement
-- tables answers no rows.
CREATE OR REPLACE PROCEDURE sp_reporte_certificados(IN p_empresa INT UNSIGNED,
                                                    IN p_desde VARCHAR(10),
                                                    IN p_hasta VARCHAR(10),
                                                    IN p_terceros VARCHAR(400),
                                                    IN p_tipo VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(p_hasta, '%Y/%m/%d');
  DECLARE v_ids TEXT DEFAULT teskalf_ids_terceros(p_terceros);
  DECLARE v_codigo VARCHAR(10);
  DECLARE v_anio INT;
  IF v_desde IS NULL OR v_hasta IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha del informe no válida';
  END IF;
  SET v_codigo = CASE LOWER(TRIM(IFNULL(p_tipo, '')))
                   WHEN 'renta' THEN '06' WHEN 'iva' THEN '05'
                   WHEN 'cree' THEN 'CREE' WHEN 'ica' THEN '07' END;
  IF v_codigo IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tipo de certificado no válido';
  END IF;
  SET v_anio = YEAR(v_desde);
  IF (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movctb_cab_', v_anio), CONCAT('movctb_det_', v_anio),
                            CONCAT('movctb_bas_', v_anio), CONCAT('movctb_totmes_', v_anio))) < 4 THEN
    SELECT '' AS lmov_cta, '' AS puc_nom, 0 AS lmov_ter, '' AS ter_dv, '' AS ter_nombre,
           0 AS lbas_base, 0 AS lbas_por, 0 AS lmov_valor, 0 AS lmov_calculado,
           0 AS lmov_diferencia
      FROM DUAL WHERE FALSE;
  ELSE
    SET @cer_sql = REPLACE(CONCAT(
      'SELECT d.lmov_cta, a.puc_nom, d.lmov_ter, IFNULL(CAST(t.TER_DV AS CHAR(1)), '''') AS ter_dv, ',
      'IFNULL(t.TER_NOMBRE, '''') AS ter_nombre, IFNULL(b.lbas_base, 0) AS lbas_base, ',
      'IFNULL(b.lbas_por, 0) AS lbas_por, d.lmov_credito - d.lmov_debito AS lmov_valor, ',
      'ROUND(IFNULL(b.lbas_base, 0) * IFNULL(b.lbas_por, 0) / 100, 2) AS lmov_calculado, ',
      'ROUND(IFNULL(b.lbas_base, 0) * IFNULL(b.lbas_por, 0) / 100, 2) ',
      ' - (d.lmov_credito - d.lmov_debito) AS lmov_diferencia ',
      'FROM (SELECT DISTINCT m.cuenta, p.puc_nom FROM movctb_totmes_YYYY m ',
      '       JOIN mae_puc p ON p.empresa = m.empresa AND p.puc_ano = ? ',
      '        AND p.puc_cod = RPAD(m.cuenta, 20, ''0'') AND p.puc_tipoimp = ? ',
      '      WHERE m.empresa = ? AND m.mes BETWEEN MONTH(?) AND IF(YEAR(?) > ?, 12, MONTH(?)) ',
      '        AND m.lineas > 0) a ',
      'STRAIGHT_JOIN movctb_det_YYYY d ON d.lmov_cta = a.cuenta ',
      'STRAIGHT_JOIN movctb_cab_YYYY c ON c.id = d.mov_id ',
      'LEFT JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = c.mov_tipo ',
      'LEFT JOIN movctb_bas_YYYY b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id ',
      'LEFT JOIN mae_terceros t ON t.TER_NIT = d.lmov_ter ',
      'WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec BETWEEN ? AND ? ',
      '  AND IFNULL(k.com_ctb_mov, ''M'') <> ''S'' ',
      '  AND (? IS NULL OR d.lmov_ter IN (SELECT j.nit FROM JSON_TABLE(IFNULL(?, ''[]''), ''$[*]'' ',
      '       COLUMNS (nit DECIMAL(20,0) PATH ''$'')) j)) ',
      'ORDER BY d.lmov_ter, d.lmov_cta, c.mov_fec, d.lmov_id'), 'YYYY', v_anio);
    PREPARE s FROM @cer_sql;
    EXECUTE s USING v_anio, v_codigo, p_empresa, v_desde, v_hasta, v_anio, v_hasta, p_empresa,
                    v_desde, v_hasta, v_ids, v_ids;
    DEALLOCATE PREPARE s;
  END IF;
END;
