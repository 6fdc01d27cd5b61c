-- A tax form of the company (FRMTRIBUTARIA: mae_trib_cab with a code of up
-- to three characters, 300, 350) as the finished records of its data file:
-- per line of the form (mae_trib_det, in renglón order) the sum over its
-- account ranges (mae_trib_cta, bounds as text, the last one reaching every
-- account below it) by each range's accumulation: "Base" the bases kept
-- with the period's lines, "Débitos" and "Créditos" their debits and
-- credits, "Saldo" the balance at the end date by the account's nature
-- (opening included). The period's lines: "Activo" vouchers of the company
-- dated from the start to the end (within the start's year), opening-balance
-- types out (a type the company lacks counts as a movement). The record:
-- "|renglon|", the line (3 digits), its caption (100, the year's reference
-- line, else the latest), its value ("ZZZ,ZZZ,ZZZ,ZZ9", whole pesos, no
-- sign). tmp_num_nit is 0 on every row: a return of the company's own
-- opens no certificate header. When the company keeps several forms of the
-- code, the one of the start's year, else the last one made. The ranges are
-- data, never SQL. A year without movement tables answers no rows.
CREATE OR REPLACE PROCEDURE sp_formatos_dian(IN p_empresa INT UNSIGNED, IN p_desde VARCHAR(10),
                                             IN p_hasta VARCHAR(10), IN p_formato VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(p_hasta, '%Y/%m/%d');
  DECLARE v_anio INT;
  DECLARE v_trib INT UNSIGNED;
  IF v_desde IS NULL OR v_hasta IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha del informe no válida';
  END IF;
  SET v_anio = YEAR(v_desde);
  SET v_hasta = LEAST(v_hasta, MAKEDATE(v_anio, 1) + INTERVAL 1 YEAR - INTERVAL 1 DAY);
  SET v_trib = (SELECT trib_id FROM mae_trib_cab
                 WHERE empresa = p_empresa AND TRIM(trib_formato) = TRIM(IFNULL(p_formato, ''))
                 ORDER BY trib_ano = v_anio DESC, trib_id DESC LIMIT 1);
  IF v_trib IS NULL OR (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movctb_cab_', v_anio), CONCAT('movctb_det_', v_anio),
                            CONCAT('movctb_bas_', v_anio))) < 3 THEN
    SELECT 0 AS tmp_num_nit, '' AS tmp_mun_nom, '' AS tmp_dep_cod, '' AS tmp_mun_cod,
           '' AS registro FROM DUAL WHERE FALSE;
  ELSE
    SET @frm_sql = REPLACE(CONCAT(
      'SELECT 0 AS tmp_num_nit, '''' AS tmp_mun_nom, '''' AS tmp_dep_cod, '''' AS tmp_mun_cod, ',
      'CONCAT(''|renglon|'', LPAD(LEFT(TRIM(l.dtrib_renglon), 3), 3, ''0''), ''|'', ',
      'RPAD(IFNULL((SELECT f.dian_desc FROM ref_dian_formularios f ',
      '  WHERE f.dian_form = TRIM(k.trib_formato) AND f.dian_reng = TRIM(l.dtrib_renglon) ',
      '  ORDER BY f.dian_ano = ? DESC, f.dian_ano DESC LIMIT 1), ''''), 100, '' ''), ''|'', ',
      'LPAD(FORMAT(LEAST(ROUND(ABS(IFNULL(v.valor, 0))), 999999999999), 0, ''en_US''), 15, '' ''), ',
      '''|'') AS registro ',
      'FROM mae_trib_det l JOIN mae_trib_cab k ON k.trib_id = l.trib_id ',
      'LEFT JOIN (SELECT r.dtrib_id, SUM(',
      '    CASE LOWER(LEFT(TRIM(r.ctrib_tacum), 1)) ',
      '      WHEN ''b'' THEN IF(c.mov_fec >= ?, IFNULL(b.lbas_base, 0), 0) ',
      '      WHEN ''d'' THEN IF(c.mov_fec >= ?, d.lmov_debito, 0) ',
      '      WHEN ''c'' THEN IF(c.mov_fec >= ?, d.lmov_credito, 0) ',
      '      WHEN ''s'' THEN IF(IFNULL(p.puc_nat, ''Deb'') = ''Cre'', d.lmov_credito - d.lmov_debito, ',
      '                         d.lmov_debito - d.lmov_credito) ',
      '      ELSE 0 END) AS valor ',
      '  FROM mae_trib_det x JOIN mae_trib_cta r ON r.dtrib_id = x.dtrib_id ',
      '  JOIN movctb_det_YYYY d ON d.lmov_cta BETWEEN TRIM(r.ctrib_ctai) ',
      '                          AND RPAD(TRIM(r.ctrib_ctaf), 20, ''9'') ',
      '  JOIN movctb_cab_YYYY c ON c.id = d.mov_id ',
      '  LEFT JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.mov_tipo ',
      '  LEFT JOIN movctb_bas_YYYY b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id ',
      '  LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ? ',
      '                     AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'') ',
      '  WHERE x.trib_id = ? AND c.empresa = ? AND c.mov_estado = ''Activo'' ',
      '    AND c.mov_fec BETWEEN MAKEDATE(?, 1) AND ? ',
      '    AND (LOWER(LEFT(TRIM(r.ctrib_tacum), 1)) = ''s'' ',
      '         OR (c.mov_fec >= ? AND IFNULL(t.com_ctb_mov, ''M'') <> ''S'')) ',
      '  GROUP BY r.dtrib_id) v ON v.dtrib_id = l.dtrib_id ',
      'WHERE l.trib_id = ? ',
      'ORDER BY CAST(l.dtrib_renglon AS UNSIGNED), l.dtrib_id'), 'YYYY', v_anio);
    PREPARE s FROM @frm_sql;
    EXECUTE s USING v_anio, v_desde, v_desde, v_desde, v_anio, v_trib, p_empresa, v_anio, v_hasta,
                    v_desde, v_trib;
    DEALLOCATE PREPARE s;
  END IF;
END;
