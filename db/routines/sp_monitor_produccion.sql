-- The production monitor's lists (FRMMONITOR of PLANTDESK). Every argument
-- is data: the dates, codes and filter values reach the statements as bound
-- values, never as their text.
--   p_modo 'F': the company's product families that have production states
--   (mae_produccion_estadosfam): tmp_fam, tmp_fam_nom, by name.
--   p_modo 'G': the product groups of family p_familia's products: tmp_gru,
--   tmp_gru_nom, by name.
--   p_modo 'D': the lines of the company's customer orders (com_pedc types,
--   'Activo' or 'Factura') dated p_desde to p_hasta ('yyyy/mm/dd') whose
--   product is of family p_familia (and of group p_grupo, and of order
--   p_pedido, when given), each year of the range from its own year's tables
--   (a year without tables has no lines). A line's state (tmp_estado) is the
--   last it reached in movinv_fab_estados, else its order's state; finished
--   lines (999999) are not listed. p_filtros, when p_condiciones > 0, is a
--   JSON array of {"id": parameter, "valor": value}: a line is listed when
--   its lot rows answer one of them (any of the pairs). tmp_estprod is the
--   line's answer to parameter p_estprod. Columns tmp_cab_id, tmp_id, tmp_tip,
--   tmp_num, tmp_fec, tmp_hor, tmp_suc, tmp_cod, tmp_cod_nom, tmp_peso,
--   tmp_can, tmp_estado, tmp_fec_ent, tmp_hor_ent, tmp_valor, tmp_comenta,
--   tmp_cli, tmp_estprod, tmp_vendedor, tmp_ctrlmp; by order date, number (as
--   a number) and line.
-- p_anio is the year the monitor works in; mode 'D' takes its years from the
-- range. The headers are read by their (empresa, cab_fec, cab_tip, ...) key.
CREATE OR REPLACE PROCEDURE sp_monitor_produccion(
  IN p_empresa INT UNSIGNED, IN p_anio INT, IN p_familia VARCHAR(20), IN p_grupo VARCHAR(20),
  IN p_modo CHAR(1), IN p_desde VARCHAR(10), IN p_hasta VARCHAR(10), IN p_pedido VARCHAR(18),
  IN p_filtros TEXT, IN p_condiciones INT, IN p_estprod BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_familia VARCHAR(20) DEFAULT RTRIM(IFNULL(p_familia, ''));
  DECLARE v_d1 DATE DEFAULT teskalf_fecha(IFNULL(p_desde, ''), '%Y/%m/%d');
  DECLARE v_d2 DATE DEFAULT teskalf_fecha(IFNULL(p_hasta, ''), '%Y/%m/%d');
  DECLARE v_anio INT;
  DECLARE v_y VARCHAR(4);
  DECLARE v_sql MEDIUMTEXT DEFAULT '';
  DECLARE v_pares MEDIUMTEXT DEFAULT 'FALSE';
  IF p_modo IS NULL OR p_modo NOT IN ('F', 'G', 'D') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Modo de consulta no válido';
  END IF;

  IF p_modo = 'F' THEN
    SELECT f.cod AS tmp_fam, f.nombre AS tmp_fam_nom
      FROM mae_prod_fam f
     WHERE f.empresa = p_empresa
       AND EXISTS (SELECT 1 FROM mae_produccion_estadosfam e
                    WHERE e.empresa = f.empresa AND e.estpf_fam = f.cod)
     ORDER BY f.nombre, f.cod;
  ELSEIF p_modo = 'G' THEN
    SELECT g.cod AS tmp_gru, g.nombre AS tmp_gru_nom
      FROM mae_prod_gru g
     WHERE g.empresa = p_empresa
       AND EXISTS (SELECT 1 FROM mae_productos p
                    WHERE p.empresa = g.empresa AND p.art_fam = v_familia AND p.art_gru = g.cod)
     ORDER BY g.nombre, g.cod;
  ELSE
    IF v_d1 IS NULL OR v_d2 IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Rango de fechas no válido';
    END IF;
    -- The values the statement reads, as session variables: each year's
    -- branch reads the same ones.
    SET @spmp_empresa = p_empresa, @spmp_familia = v_familia,
        @spmp_grupo = RTRIM(IFNULL(p_grupo, '')), @spmp_pedido = TRIM(IFNULL(p_pedido, '')),
        @spmp_d1 = v_d1, @spmp_d2 = v_d2, @spmp_estprod = IFNULL(p_estprod, 0),
        @spmp_filtros = IF(IFNULL(p_condiciones, 0) > 0, IFNULL(p_filtros, '[]'), NULL);
    -- The filter pairs read from the array once, each into session variables
    -- of its own (@spmp_id1, @spmp_valor1, ...) that the lines' EXISTS
    -- compares: a table of the array joined there was read again for every
    -- line's lots.
    IF @spmp_filtros IS NOT NULL THEN
      BEGIN
        DECLARE v_fin BOOLEAN DEFAULT FALSE;
        DECLARE v_n INT DEFAULT 0;
        DECLARE v_id BIGINT;
        DECLARE v_valor VARCHAR(20);
        DECLARE c_pares CURSOR FOR
          SELECT f.id, f.valor
            FROM JSON_TABLE(@spmp_filtros, '$[*]' COLUMNS (id BIGINT PATH '$.id',
                            valor VARCHAR(20) PATH '$.valor')) f;
        DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = TRUE;
        OPEN c_pares;
        pares: LOOP
          FETCH c_pares INTO v_id, v_valor;
          IF v_fin THEN
            LEAVE pares;
          END IF;
          SET v_n = v_n + 1;
          SET @spmp_sql = CONCAT('SET @spmp_id', v_n, ' = ?, @spmp_valor', v_n, ' = ?');
          PREPARE s FROM @spmp_sql;
          EXECUTE s USING v_id, v_valor;
          DEALLOCATE PREPARE s;
          SET v_pares = CONCAT(IF(v_n = 1, '', CONCAT(v_pares, ' OR ')),
                               '(l.lot_famp1_id = @spmp_id', v_n,
                               ' AND l.lot_famp1_combo = @spmp_valor', v_n, ')');
        END LOOP;
        CLOSE c_pares;
      END;
    END IF;
    SET v_anio = YEAR(v_d1);
    WHILE v_anio <= YEAR(v_d2) DO
      SET v_y = CAST(v_anio AS CHAR);
      IF (SELECT COUNT(*) FROM information_schema.tables
           WHERE table_schema = DATABASE()
             AND table_name IN (CONCAT('movinv_cab_', v_y), CONCAT('movinv_det_', v_y),
                                CONCAT('movinv_lot_', v_y), CONCAT('movinv_ent_', v_y))) = 4 THEN
        SET v_sql = CONCAT(v_sql, IF(v_sql = '', '', ' UNION ALL '),
          'SELECT c.cab_id AS tmp_cab_id, d.det_id AS tmp_id, c.cab_tip AS tmp_tip,',
          ' c.cab_num AS tmp_num, DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'') AS tmp_fec,',
          ' IFNULL(TIME_FORMAT(c.cab_hor, ''%H:%i:%s''), '''') AS tmp_hor, c.cab_suc AS tmp_suc,',
          ' d.det_cod AS tmp_cod, p.art_nombre AS tmp_cod_nom,',
          ' p.art_peso * d.det_cantidad AS tmp_peso, d.det_cantidad AS tmp_can,',
          ' IFNULL(CAST(h.estp_est_act AS CHAR), c.cab_estado) AS tmp_estado,',
          ' IFNULL(NULLIF(e.ena_fec, ''''), DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'')) AS tmp_fec_ent,',
          ' IFNULL(e.ena_hor, '''') AS tmp_hor_ent, d.det_total AS tmp_valor,',
          ' IFNULL(c.cab_comenta, '''') AS tmp_comenta, IFNULL(cli.TER_NOMBRE, '''') AS tmp_cli,',
          ' IFNULL((SELECT MIN(v.lot_famp1_combo) FROM movinv_lot_', v_y, ' v',
          ' WHERE v.det_id = d.det_id AND v.lot_famp1_id = @spmp_estprod AND @spmp_estprod > 0),',
          ' '''') AS tmp_estprod,',
          ' IFNULL(ven.TER_NOMBRE, '''') AS tmp_vendedor, p.art_controlex AS tmp_ctrlmp',
          ' FROM movinv_cab_', v_y, ' c',
          ' JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip',
          ' AND t.com_pedc = 1',
          ' JOIN movinv_det_', v_y, ' d ON d.cab_id = c.cab_id',
          ' JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod',
          ' LEFT JOIN movinv_fab_estados h ON h.estp_id = (SELECT MAX(x.estp_id)',
          ' FROM movinv_fab_estados x WHERE x.estp_ano = ', v_y, ' AND x.estp_id_det = d.det_id)',
          ' LEFT JOIN movinv_ent_', v_y, ' e ON e.ena_id = (SELECT MIN(z.ena_id) FROM movinv_ent_',
          v_y, ' z WHERE z.cab_id = c.cab_id)',
          ' LEFT JOIN mae_terceros cli ON cli.TER_NIT = c.cab_nit',
          ' LEFT JOIN mae_terceros ven ON ven.TER_NIT = c.cab_ven AND c.cab_ven <> 0',
          ' WHERE c.empresa = @spmp_empresa AND c.cab_fec BETWEEN @spmp_d1 AND @spmp_d2',
          ' AND c.cab_estado IN (''Activo'', ''Factura'') AND p.art_fam = @spmp_familia',
          ' AND (@spmp_grupo = '''' OR p.art_gru = @spmp_grupo)',
          ' AND (@spmp_pedido = '''' OR c.cab_num = @spmp_pedido)',
          ' AND IFNULL(h.estp_est_act, 0) <> 999999',
          ' AND (@spmp_filtros IS NULL OR EXISTS (SELECT 1 FROM movinv_lot_', v_y, ' l',
          ' WHERE l.det_id = d.det_id AND (', v_pares, ')))');
      END IF;
      SET v_anio = v_anio + 1;
    END WHILE;
    IF v_sql = '' THEN
      -- No year of the range has tables: the columns, without rows.
      SELECT 0 AS tmp_cab_id, 0 AS tmp_id, '' AS tmp_tip, '' AS tmp_num, '' AS tmp_fec,
             '' AS tmp_hor, '' AS tmp_suc, '' AS tmp_cod, '' AS tmp_cod_nom, 0 AS tmp_peso,
             0 AS tmp_can, '' AS tmp_estado, '' AS tmp_fec_ent, '' AS tmp_hor_ent,
             0 AS tmp_valor, '' AS tmp_comenta, '' AS tmp_cli, '' AS tmp_estprod,
             '' AS tmp_vendedor, 0 AS tmp_ctrlmp
       LIMIT 0;
    ELSE
      SET v_sql = CONCAT('SELECT * FROM (', v_sql,
                         ') m ORDER BY tmp_fec, LPAD(TRIM(tmp_num), 18, '' ''), tmp_id');
      PREPARE s FROM v_sql;
      EXECUTE s;
      DEALLOCATE PREPARE s;
    END IF;
  END IF;
END;
