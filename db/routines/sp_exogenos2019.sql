-- An exogenous-information format of the company (FRMTRIBUTARIA: mae_trib_cab
-- with a code of four characters, 1001, 1007, 1008, 1009, and its version;
-- a blank version takes the company's last format of the code) as the
-- finished records of its data file: one "|detalle|" per concept (a line of
-- mae_trib_det) and third party of the lines its ranges reach, with the
-- format's value columns (ref_dian_valores, in their order) each the sum
-- over the concept's ranges (mae_trib_cta) whose value column it is, by the
-- range's accumulation: "Base" the bases kept with the period's lines,
-- "Débitos" and "Créditos" their debits and credits, "Saldo" the balance at
-- the end date by the account's nature (opening included). The period's
-- lines: "Activo" vouchers of the company dated from the start to the end
-- (within the start's year), opening-balance types out (a type the company
-- lacks counts as a movement). The record: "|detalle|" concept (4),
-- document type (2), id (20), check digit (1), first and second surname,
-- first and other names, company name (60 each: the names for a person, the
-- company name for a NIT, class 31), address (100), department (2),
-- municipality (3), country (3), then each value ("ZZZZZZZZZZZZZZ9", whole
-- pesos, no sign), every field followed by "|". A third party whose values
-- are all zero is left out. The lines are read once, summed per concept,
-- third party and value column: each range's lines along the account's key,
-- then their headers by key, in that order (left to itself the server read
-- every header of the year and every line of each, 6.8 s against 2.3-2.9 s
-- at 1M lines). tmp_num_nit and the municipality columns carry
-- the third party. The ranges are data, never SQL. A year without movement
-- tables answers no rows.
CREATE OR REPLACE PROCEDURE sp_exogenos2019(IN p_empresa INT UNSIGNED, IN p_desde VARCHAR(10),
                                            IN p_hasta VARCHAR(10), IN p_formato VARCHAR(20),
                                            IN p_version VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(p_hasta, '%Y/%m/%d');
  DECLARE v_anio INT;
  DECLARE v_trib INT UNSIGNED;
  DECLARE v_formato VARCHAR(20) DEFAULT TRIM(IFNULL(p_formato, ''));
  DECLARE v_version VARCHAR(10) DEFAULT TRIM(IFNULL(p_version, ''));
  IF v_desde IS NULL OR v_hasta IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha del informe no válida';
  END IF;
  SET v_anio = YEAR(v_desde);
  SET v_hasta = LEAST(v_hasta, MAKEDATE(v_anio, 1) + INTERVAL 1 YEAR - INTERVAL 1 DAY);
  SET v_trib = (SELECT trib_id FROM mae_trib_cab
                 WHERE empresa = p_empresa AND TRIM(trib_formato) = v_formato
                   AND (v_version = '' OR TRIM(trib_version) = v_version)
                 ORDER BY trib_ano = v_anio DESC, trib_id DESC LIMIT 1);
  IF v_version = '' THEN
    SET v_version = (SELECT TRIM(trib_version) FROM mae_trib_cab WHERE trib_id = v_trib);
  END IF;
  IF v_trib IS NULL OR (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movctb_cab_', v_anio), CONCAT('movctb_det_', v_anio),
                            CONCAT('movctb_bas_', v_anio))) < 3 THEN
    SELECT 0 AS tmp_num_nit, '' AS tmp_mun_nom, '' AS tmp_dep_cod, '' AS tmp_mun_cod,
           '' AS registro FROM DUAL WHERE FALSE;
  ELSE
    SET @exo_sql = REPLACE(CONCAT(
      'SELECT g.ter AS tmp_num_nit, IFNULL(t.mun_nombre, '''') AS tmp_mun_nom, ',
      'IFNULL(t.TER_DEPTO, '''') AS tmp_dep_cod, IFNULL(t.TER_MUNI, '''') AS tmp_mun_cod, ',
      'CONCAT(''|detalle|'', RPAD(LEFT(TRIM(g.concepto), 4), 4, '' ''), ''|'', ',
      'RPAD(LEFT(IFNULL(t.TER_CLASE_NIT, ''''), 2), 2, '' ''), ''|'', RPAD(g.ter, 20, '' ''), ''|'', ',
      'RPAD(IFNULL(t.TER_DV, ''''), 1, '' ''), ''|'', ',
      'RPAD(IF(t.TER_CLASE_NIT = ''31'', '''', IFNULL(t.TER_1APELLIDO, '''')), 60, '' ''), ''|'', ',
      'RPAD(IF(t.TER_CLASE_NIT = ''31'', '''', IFNULL(t.TER_2APELLIDO, '''')), 60, '' ''), ''|'', ',
      'RPAD(IF(t.TER_CLASE_NIT = ''31'', '''', IFNULL(t.TER_1NOMBRE, '''')), 60, '' ''), ''|'', ',
      'RPAD(IF(t.TER_CLASE_NIT = ''31'', '''', IFNULL(t.TER_2NOMBRE, '''')), 60, '' ''), ''|'', ',
      'RPAD(IF(t.TER_CLASE_NIT = ''31'', LEFT(IF(TRIM(t.TER_RSOCIAL) = '''', t.TER_NOMBRE, ',
      '  t.TER_RSOCIAL), 60), ''''), 60, '' ''), ''|'', ',
      'RPAD(LEFT(IFNULL(t.TER_DIR, ''''), 100), 100, '' ''), ''|'', ',
      'RPAD(LEFT(IFNULL(t.TER_DEPTO, ''''), 2), 2, '' ''), ''|'', ',
      'RPAD(LEFT(IFNULL(t.TER_MUNI, ''''), 3), 3, '' ''), ''|'', ',
      'RPAD(LEFT(IFNULL(t.TER_PAIS, ''169''), 3), 3, '' ''), ''|'', g.valores, ''|'') AS registro ',
      'FROM (SELECT g1.ter, g1.todo, x2.dtrib_renglon AS concepto, ',
      '        CAST(x2.dtrib_renglon AS UNSIGNED) AS orden, ',
      '        (SELECT GROUP_CONCAT(LPAD(LEAST(ROUND(ABS(IFNULL(CAST(JSON_VALUE(g1.vals, ',
      '            CONCAT(''$."'', w.valor, ''"'')) AS DECIMAL(20,2)), 0))), 999999999999999), 15, '' '') ',
      '          ORDER BY w.valor SEPARATOR ''|'') FROM ref_dian_valores w ',
      '          WHERE w.formato = ? AND w.version = ?) AS valores ',
      '  FROM (SELECT u.dtrib_id, u.ter, JSON_OBJECTAGG(u.valor_col, u.valor) AS vals, ',
      '          SUM(ABS(u.valor)) AS todo ',
      '    FROM (SELECT r.dtrib_id, d.lmov_ter AS ter, TRIM(r.ctrib_tval) AS valor_col, SUM(',
      '      CASE LOWER(LEFT(TRIM(r.ctrib_tacum), 1)) ',
      '        WHEN ''b'' THEN IF(c.mov_fec >= ?, IFNULL(b.lbas_base, 0), 0) ',
      '        WHEN ''d'' THEN IF(c.mov_fec >= ?, d.lmov_debito, 0) ',
      '        WHEN ''c'' THEN IF(c.mov_fec >= ?, d.lmov_credito, 0) ',
      '        WHEN ''s'' THEN IF(IFNULL(p.puc_nat, ''Deb'') = ''Cre'', ',
      '                           d.lmov_credito - d.lmov_debito, d.lmov_debito - d.lmov_credito) ',
      '        ELSE 0 END) AS valor ',
      '    FROM mae_trib_det x STRAIGHT_JOIN mae_trib_cta r ON r.dtrib_id = x.dtrib_id ',
      '    STRAIGHT_JOIN movctb_det_YYYY d ON d.lmov_cta BETWEEN TRIM(r.ctrib_ctai) ',
      '                            AND RPAD(TRIM(r.ctrib_ctaf), 20, ''9'') ',
      '    STRAIGHT_JOIN movctb_cab_YYYY c ON c.id = d.mov_id ',
      '    LEFT JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = c.mov_tipo ',
      '    LEFT JOIN movctb_bas_YYYY b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id ',
      '    LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ? ',
      '                       AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'') ',
      '    WHERE x.trib_id = ? AND c.empresa = ? AND c.mov_estado = ''Activo'' ',
      '      AND c.mov_fec BETWEEN MAKEDATE(?, 1) AND ? ',
      '      AND (LOWER(LEFT(TRIM(r.ctrib_tacum), 1)) = ''s'' ',
      '           OR (c.mov_fec >= ? AND IFNULL(k.com_ctb_mov, ''M'') <> ''S'')) ',
      '    GROUP BY r.dtrib_id, d.lmov_ter, TRIM(r.ctrib_tval)) u ',
      '    GROUP BY u.dtrib_id, u.ter) g1 ',
      '  JOIN mae_trib_det x2 ON x2.dtrib_id = g1.dtrib_id) g ',
      'LEFT JOIN vterceros t ON t.TER_NIT = g.ter ',
      'WHERE g.todo <> 0 ',
      'ORDER BY g.orden, g.concepto, g.ter'), 'YYYY', v_anio);
    PREPARE s FROM @exo_sql;
    EXECUTE s USING v_formato, v_version, v_desde, v_desde, v_desde, v_anio, v_trib, p_empresa,
                    v_anio, v_hasta, v_desde;
    DEALLOCATE PREPARE s;
  END IF;
END;
