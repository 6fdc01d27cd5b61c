-- The auxiliary by account and branch: lines of "Activo" vouchers of the
-- company in the start date's year tables, dated from January 1 to the end
-- date, account between the bounds, of the branch p_suc (every branch when
-- blank). Opening: types of com_ctb_mov 'S', or dated before the start;
-- period: the rest, kind 'M', and 'C' when the flag is 's' (with 'n' kind 'C'
-- counts nowhere). A type missing from mae_comprobantes counts as 'M'.
--
-- p_terceros is the third-party condition the reports form builds
-- (" and ( lmov_ter = 1 or lmov_ter = 2) "), read by sp_aux_terceros.
--
-- A group (account, branch) exists with a period line or a non-zero opening:
-- its "Saldo Anterior" row (tmp_sal the opening balance), its lines (tmp_sal
-- their effect) and its "Saldo Final" row (tmp_sal the closing balance).
-- Balances by the account's nature in the year's chart: "Cre" credit minus
-- debit, otherwise debit minus credit.
CREATE OR REPLACE PROCEDURE sp_reporte_auxsuc(IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                              IN p_fecfin DATE, IN p_ctaini VARCHAR(20),
                                              IN p_ctafin VARCHAR(20), IN p_suc VARCHAR(5),
                                              IN p_cierre VARCHAR(1),
                                              IN p_terceros VARCHAR(1000))
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecini);
  DECLARE v_desde DATE;
  DECLARE v_fin DATE;
  DECLARE v_cierre INT DEFAULT IF(LOWER(p_cierre) = 's', 1, 0);
  DECLARE v_suc VARCHAR(5) DEFAULT TRIM(IFNULL(p_suc, ''));
  DECLARE v_hay_ter INT DEFAULT IF(TRIM(IFNULL(p_terceros, '')) = '', 0, 1);
  DECLARE v_hay INT DEFAULT 0;
  DROP TEMPORARY TABLE IF EXISTS tmp_auxsuc;
  DROP TEMPORARY TABLE IF EXISTS tmp_auxsuc_grp;
  CREATE TEMPORARY TABLE tmp_auxsuc (
    parte TINYINT UNSIGNED NOT NULL,
    cta VARCHAR(20) NOT NULL,
    suc VARCHAR(5) NOT NULL DEFAULT '',
    mov_fec DATE NULL,
    mov_tipo VARCHAR(5) NOT NULL DEFAULT '',
    mov_num VARCHAR(20) NOT NULL DEFAULT '',
    lmov_id INT UNSIGNED NOT NULL DEFAULT 0,
    ter BIGINT UNSIGNED NOT NULL DEFAULT 0,
    cen VARCHAR(5) NOT NULL DEFAULT '',
    concepto VARCHAR(100) NOT NULL DEFAULT '',
    deb DECIMAL(16,2) NOT NULL DEFAULT 0,
    cre DECIMAL(16,2) NOT NULL DEFAULT 0,
    efecto DECIMAL(20,2) NOT NULL DEFAULT 0,
    KEY ix_tmp_auxsuc (cta, suc, parte, mov_fec, mov_tipo, mov_num, lmov_id)
  );
  CALL sp_aux_terceros(p_terceros);
  IF p_fecfin IS NOT NULL THEN
    SET v_hay = teskalftablasmov(v_anio);
  END IF;
  IF v_hay THEN
    SET v_desde = MAKEDATE(v_anio, 1);
    SET v_fin = LEAST(p_fecfin, v_desde + INTERVAL 1 YEAR - INTERVAL 1 DAY);
    SET @sql = CONCAT(
      'INSERT INTO tmp_auxsuc (parte, cta, suc, mov_fec, mov_tipo, mov_num, lmov_id, ter, cen,',
      '                        concepto, deb, cre, efecto)',
      ' SELECT IF(IFNULL(m.com_ctb_mov, ''M'') = ''S'' OR c.mov_fec < ?, 9, 1), d.lmov_cta,',
      '        d.lmov_suc, c.mov_fec, c.mov_tipo, c.mov_num, d.lmov_id, d.lmov_ter, d.lmov_cen,',
      '        d.lmov_concepto, d.lmov_debito, d.lmov_credito,',
      '        IF(p.puc_nat = ''Cre'', d.lmov_credito - d.lmov_debito,',
      '           d.lmov_debito - d.lmov_credito)',
      '   FROM movctb_cab_', v_anio, ' c',
      '   JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
      '   LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo',
      '   LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ?',
      '                      AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'')',
      '  WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec BETWEEN ? AND ?',
      '    AND d.lmov_cta BETWEEN ? AND ? AND (? = '''' OR d.lmov_suc = ?)',
      '    AND (IFNULL(m.com_ctb_mov, ''M'') <> ''C'' OR ? = 1)',
      IF(v_hay_ter, ' AND d.lmov_ter IN (SELECT nit FROM tmp_aux_ter)', ''));
    PREPARE s FROM @sql;
    EXECUTE s USING p_fecini, v_anio, p_empresa, v_desde, v_fin, p_ctaini, p_ctafin, v_suc, v_suc,
                    v_cierre;
    DEALLOCATE PREPARE s;
    CREATE TEMPORARY TABLE tmp_auxsuc_grp AS
      SELECT cta, suc, SUM(IF(parte = 9, efecto, 0)) AS ant, SUM(efecto) AS fin,
             SUM(parte = 1) AS lineas
        FROM tmp_auxsuc GROUP BY cta, suc;
    DELETE FROM tmp_auxsuc WHERE parte = 9;
    INSERT INTO tmp_auxsuc (parte, cta, suc, concepto, efecto)
      SELECT 0, cta, suc, 'Saldo Anterior', ant FROM tmp_auxsuc_grp WHERE lineas > 0 OR ant <> 0;
    INSERT INTO tmp_auxsuc (parte, cta, suc, concepto, efecto)
      SELECT 2, cta, suc, 'Saldo Final', fin FROM tmp_auxsuc_grp WHERE lineas > 0 OR ant <> 0;
  END IF;
  SELECT a.cta AS tmp_cta, IFNULL(p.puc_nom, '') AS tmp_nom_cta, a.suc AS tmp_suc,
         IFNULL(s.nombre, '') AS tmp_nom_suc, a.cen AS tmp_cen, IFNULL(n.nombre, '') AS tmp_nom_cen,
         a.mov_tipo AS tmp_tipo, a.mov_num AS tmp_num,
         IFNULL(DATE_FORMAT(a.mov_fec, '%Y/%m/%d'), '') AS tmp_fec, a.ter AS tmp_nit,
         IFNULL(t.TER_NOMBRE, '') AS tmp_nom_nit, a.concepto AS tmp_concepto, a.deb AS tmp_deb,
         a.cre AS tmp_cre, a.efecto AS tmp_sal
    FROM tmp_auxsuc a
    LEFT JOIN mae_puc p ON p.empresa = p_empresa AND p.puc_ano = v_anio
                       AND p.puc_cod = RPAD(a.cta, 20, '0')
    LEFT JOIN mae_sucursales s ON s.empresa = p_empresa AND s.cod = a.suc
    LEFT JOIN mae_centros n ON n.empresa = p_empresa AND n.cod = a.cen
    LEFT JOIN mae_terceros t ON t.TER_NIT = a.ter AND a.parte = 1
   ORDER BY a.cta, a.suc, a.parte, a.mov_fec, a.mov_tipo, a.mov_num, a.lmov_id;
  DROP TEMPORARY TABLE IF EXISTS tmp_auxsuc_grp;
  DROP TEMPORARY TABLE IF EXISTS tmp_aux_ter;
END;
