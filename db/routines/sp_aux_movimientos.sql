-- The rows of the ledger auxiliaries, left in the temporary table tmp_aux for
-- sp_reporte_auxgen, _auxproy, _auxter and _auxcen to select with their names.
--
-- Lines of "Activo" vouchers of the company in the start date's year tables,
-- dated from January 1 to the end date, account between the bounds. Opening:
-- types of com_ctb_mov 'S', or dated before the start; period: the rest, kind
-- 'M', and 'C' when the flag is 's' (with 'n' kind 'C' counts nowhere).
--
-- p_clave groups the rows under the account and: 'ter' the third party, 'proy'
-- the project, 'cen' the cost centre, 'cta' nothing more. p_valor, when not
-- blank, keeps the lines of that project or cost centre. p_terceros is the
-- third-party condition the reports form builds ("and ( lmov_ter = 1 or ...)"),
-- read by sp_aux_terceros; a condition without a usable id selects nothing.
--
-- By account alone, without a project, cost centre or third-party filter,
-- the opening of the whole months before the start's month comes from the
-- year's monthly totals (movctb_totmes_YYYY) and only the lines from the
-- first of that month are read; the figures are the lines'.
--
-- A group exists for a key with a period line or a non-zero opening: its
-- opening row (parte 0, "Saldo Anterior", tmp_sal the opening balance), its
-- lines (parte 1, their effect on the balance) and its closing row (parte 2,
-- "Saldo Final", the closing balance). Balances by the account's nature in the
-- year's chart: "Cre" credit minus debit, otherwise debit minus credit.
CREATE OR REPLACE PROCEDURE sp_aux_movimientos(IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                               IN p_fecfin DATE, IN p_ctaini VARCHAR(20),
                                               IN p_ctafin VARCHAR(20), IN p_cierre VARCHAR(1),
                                               IN p_clave VARCHAR(4), IN p_valor VARCHAR(10),
                                               IN p_terceros VARCHAR(1000))
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecini);
  DECLARE v_desde DATE;
  DECLARE v_fin DATE;
  DECLARE v_cierre INT DEFAULT IF(LOWER(p_cierre) = 's', 1, 0);
  DECLARE v_hay_ter INT DEFAULT IF(TRIM(IFNULL(p_terceros, '')) = '', 0, 1);
  DECLARE v_valor VARCHAR(10) DEFAULT TRIM(IFNULL(p_valor, ''));
  DECLARE v_hay INT DEFAULT 0;
  DECLARE v_clave_num VARCHAR(40);
  DECLARE v_clave_txt VARCHAR(40);
  DECLARE v_filtro VARCHAR(200) DEFAULT '';
  DECLARE v_mes_ini DATE DEFAULT p_fecini - INTERVAL (DAY(p_fecini) - 1) DAY;
  DROP TEMPORARY TABLE IF EXISTS tmp_aux;
  DROP TEMPORARY TABLE IF EXISTS tmp_aux_grp;
  CREATE TEMPORARY TABLE tmp_aux (
    parte TINYINT UNSIGNED NOT NULL,
    cta VARCHAR(20) NOT NULL,
    k_num BIGINT UNSIGNED NOT NULL DEFAULT 0,
    k_txt VARCHAR(10) NOT NULL DEFAULT '',
    mov_fec DATE NULL,
    mov_tipo VARCHAR(5) NOT NULL DEFAULT '',
    mov_num VARCHAR(20) NOT NULL DEFAULT '',
    lmov_id INT UNSIGNED NOT NULL DEFAULT 0,
    ter BIGINT UNSIGNED NOT NULL DEFAULT 0,
    suc VARCHAR(5) NOT NULL DEFAULT '',
    cen VARCHAR(5) NOT NULL DEFAULT '',
    proy VARCHAR(10) NOT NULL DEFAULT '',
    concepto VARCHAR(100) NOT NULL DEFAULT '',
    deb DECIMAL(16,2) NOT NULL DEFAULT 0,
    cre DECIMAL(16,2) NOT NULL DEFAULT 0,
    efecto DECIMAL(20,2) NOT NULL DEFAULT 0,
    base DECIMAL(16,2) NOT NULL DEFAULT 0,
    por DECIMAL(6,3) NOT NULL DEFAULT 0,
    adic1 VARCHAR(20) NOT NULL DEFAULT '',
    adic2 VARCHAR(20) NOT NULL DEFAULT ''
  ) ENGINE = Aria;
  CALL sp_aux_terceros(p_terceros);
  IF p_fecfin IS NOT NULL THEN
    SET v_hay = teskalftablasmov(v_anio);
  END IF;
  IF v_hay THEN
    SET v_desde = MAKEDATE(v_anio, 1);
    SET v_fin = LEAST(p_fecfin, v_desde + INTERVAL 1 YEAR - INTERVAL 1 DAY);
    SET v_clave_num = IF(p_clave = 'ter', 'd.lmov_ter', '0');
    SET v_clave_txt = CASE p_clave WHEN 'proy' THEN 'd.lmov_proy' WHEN 'cen' THEN 'd.lmov_cen'
                      ELSE '''''' END;
    IF v_valor <> '' AND p_clave IN ('proy', 'cen') THEN
      SET v_filtro = CONCAT(' AND ', v_clave_txt, ' = ?');
    ELSE
      SET v_filtro = ' AND ? IS NOT NULL';
    END IF;
    IF v_hay_ter THEN
      SET v_filtro = CONCAT(v_filtro, ' AND d.lmov_ter IN (SELECT nit FROM tmp_aux_ter)');
    END IF;
    IF p_clave = 'cta' AND v_valor = '' AND NOT v_hay_ter AND MONTH(p_fecini) > 1
       AND v_fin >= v_mes_ini
       AND EXISTS (SELECT 1 FROM information_schema.tables
                    WHERE table_schema = DATABASE()
                      AND table_name = CONCAT('movctb_totmes_', v_anio)) THEN
      EXECUTE IMMEDIATE CONCAT(
        'INSERT INTO tmp_aux (parte, cta, efecto)',
        ' SELECT 9, t.cuenta, SUM(IF(p.puc_nat = ''Cre'', t.credito - t.debito,',
        '                            t.debito - t.credito))',
        '   FROM movctb_totmes_', v_anio, ' t',
        '   LEFT JOIN mae_comprobantes k ON k.empresa = t.empresa AND k.com_cod = t.mov_tipo',
        '   LEFT JOIN mae_puc p ON p.empresa = t.empresa AND p.puc_ano = ?',
        '                      AND p.puc_cod = RPAD(t.cuenta, 20, ''0'')',
        '  WHERE t.empresa = ? AND t.mes < ? AND t.lineas > 0 AND t.cuenta BETWEEN ? AND ?',
        '    AND (IFNULL(k.com_ctb_mov, ''M'') <> ''C'' OR ? = 1)',
        '  GROUP BY t.cuenta')
        USING v_anio, p_empresa, MONTH(p_fecini), p_ctaini, p_ctafin, v_cierre;
      SET v_desde = v_mes_ini;
    END IF;
    SET @sql = CONCAT(
      'INSERT INTO tmp_aux (parte, cta, k_num, k_txt, mov_fec, mov_tipo, mov_num, lmov_id, ter,',
      '                     suc, cen, proy, concepto, deb, cre, efecto, base, por, adic1, adic2)',
      ' SELECT IF(k.com_ctb_mov = ''S'' OR c.mov_fec < ?, 9, 1), d.lmov_cta, ', v_clave_num, ', ',
      v_clave_txt, ',',
      '        c.mov_fec, c.mov_tipo, c.mov_num, d.lmov_id, d.lmov_ter, d.lmov_suc, d.lmov_cen,',
      '        d.lmov_proy, d.lmov_concepto, d.lmov_debito, d.lmov_credito,',
      '        IF(p.puc_nat = ''Cre'', d.lmov_credito - d.lmov_debito,',
      '           d.lmov_debito - d.lmov_credito),',
      '        IFNULL(b.lbas_base, 0), IFNULL(b.lbas_por, 0),',
      '        IFNULL(LEFT(TRIM(CONCAT(o.ldoc_tipdoc, '' '', o.ldoc_num)), 20), ''''),',
      '        IFNULL(LEFT(TRIM(CONCAT(q.lbco_tipo, '' '', q.lbco_num)), 20), '''')',
      '   FROM (SELECT c0.id, c0.mov_fec, c0.mov_tipo, c0.mov_num FROM movctb_cab_', v_anio, ' c0',
      '          WHERE c0.empresa = ? AND c0.mov_estado = ''Activo''',
      '            AND c0.mov_fec BETWEEN ? AND ?) c',
      '   LEFT JOIN mae_comprobantes k ON k.empresa = ? AND k.com_cod = c.mov_tipo',
      '   JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
      '   LEFT JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ?',
      '                      AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'')',
      '   LEFT JOIN movctb_bas_', v_anio, ' b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id',
      '   LEFT JOIN movctb_doc_', v_anio, ' o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id',
      '   LEFT JOIN movctb_bco_', v_anio, ' q ON q.mov_id = d.mov_id AND q.lmov_id = d.lmov_id',
      '  WHERE d.lmov_cta BETWEEN ? AND ? AND (IFNULL(k.com_ctb_mov, ''M'') <> ''C'' OR ? = 1)', v_filtro);
    PREPARE s FROM @sql;
    EXECUTE s USING p_fecini, p_empresa, v_desde, v_fin, p_empresa, p_empresa, v_anio,
                    p_ctaini, p_ctafin, v_cierre, v_valor;
    DEALLOCATE PREPARE s;
    CREATE TEMPORARY TABLE tmp_aux_grp ENGINE = Aria AS
      SELECT cta, k_num, k_txt, SUM(IF(parte = 9, efecto, 0)) AS ant, SUM(efecto) AS fin,
             SUM(parte = 1) AS lineas
        FROM tmp_aux GROUP BY cta, k_num, k_txt;
    DELETE FROM tmp_aux WHERE parte = 9;
    INSERT INTO tmp_aux (parte, cta, k_num, k_txt, ter, cen, proy, concepto, efecto)
      SELECT 0, cta, k_num, k_txt, k_num, IF(p_clave = 'cen', k_txt, ''),
             IF(p_clave = 'proy', k_txt, ''), 'Saldo Anterior', ant
        FROM tmp_aux_grp WHERE lineas > 0 OR ant <> 0;
    INSERT INTO tmp_aux (parte, cta, k_num, k_txt, ter, cen, proy, concepto, efecto)
      SELECT 2, cta, k_num, k_txt, k_num, IF(p_clave = 'cen', k_txt, ''),
             IF(p_clave = 'proy', k_txt, ''), 'Saldo Final', fin
        FROM tmp_aux_grp WHERE lineas > 0 OR ant <> 0;
  END IF;
END;
