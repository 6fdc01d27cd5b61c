-- What the report builder's routines share: the sums per account of a run's
-- lines (rep_cuentas, or per account and third party in rep_cuentas_ter),
-- their roll-up by the chart's levels (rep_niveles), both under the run's
-- key, and the cleanup of both; the routine that reads them deletes them.

-- The lines of the ledger's one rule set: "Activo" vouchers of the company in
-- the start date's year tables, dated p_selini (January 1, or the start date
-- for a statement of the period alone) to the end date, account between the
-- bounds as text. Opening: types of com_ctb_mov 'S', or dated before the
-- start; period: types 'M' and 'C' from the start. p_sin_cierre leaves out
-- the lines of type 'C' and, as the statements' condition "com_ctb_mov <>
-- 'C'" does, those of a type missing from mae_comprobantes. A line of another or a missing type dated in the period counts
-- nowhere, unless p_todo_tipo (the balance sheet and the withholding
-- certificate take every line, whatever its type, into the period). Lines
-- of an account that has no row in the year's chart count nowhere: the
-- account gets no row. The filters (NULL for none: the line's branch, cost
-- centre, project, a comma list of third-party ids) restrict the sums, never
-- the accounts: every account with a line in the selection gets its row,
-- with the count of its lines that meet them. p_por_tercero: the sums go to
-- rep_cuentas_ter per account and third party.
--
-- Without filters and by account, the months wholly before the start or
-- wholly in the period come from the year's monthly totals
-- (movctb_totmes_YYYY, kept per account, month and voucher type), and of a
-- month cut by a date only one side is read, from the totals by day
-- (movctb_totdia_YYYY, kept with them): its days in the range, or, when
-- fewer days, those on the other side of the cut, taken back from the
-- month's kept total (the start's month counted whole in the period less its
-- days before the start, or whole in the opening less its days from the
-- start; the last month whole less its days after the end). The figures are
-- the lines'.
CREATE OR REPLACE PROCEDURE sp_rep_sumas_cuentas(
    IN p_corrida BIGINT UNSIGNED, IN p_empresa INT UNSIGNED, IN p_selini DATE, IN p_fecini DATE,
    IN p_fecfin DATE, IN p_ctaini VARCHAR(20), IN p_ctafin VARCHAR(20), IN p_sin_cierre BOOLEAN,
    IN p_suc VARCHAR(5), IN p_cen VARCHAR(5), IN p_proy VARCHAR(10), IN p_terceros VARCHAR(1000),
    IN p_por_tercero BOOLEAN, IN p_todo_tipo BOOLEAN)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecini);
  DECLARE v_sin_cierre INT DEFAULT IF(p_sin_cierre, 1, 0);
  DECLARE v_todo_tipo INT DEFAULT IF(p_todo_tipo, 1, 0);
  DECLARE v_ini DATE;
  DECLARE v_fin DATE;
  DECLARE v_mes INT DEFAULT 1;
  DECLARE v_primero DATE;
  DECLARE v_ultimo DATE;
  -- The whole months before the start (a) and in the period (p), and the
  -- dates of at most two cut months (l1, l2) read from the lines.
  DECLARE v_a1, v_a2, v_p1, v_p2 INT;
  DECLARE v_l1_ini, v_l1_fin, v_l2_ini, v_l2_fin DATE;
  -- Whether a cut month's kept total is taken and its read lines correct it.
  DECLARE v_l1_resta, v_l2_resta BOOLEAN DEFAULT FALSE;
  DECLARE v_k INT DEFAULT 1;
  DECLARE v_r1, v_r2, v_w1, v_w2 DATE;
  DECLARE v_apertura BOOLEAN;
  DECLARE v_totales BOOLEAN DEFAULT FALSE;
  IF v_anio IS NOT NULL AND p_fecfin IS NOT NULL AND p_selini IS NOT NULL
     AND (SELECT COUNT(*) FROM information_schema.tables
           WHERE table_schema = DATABASE()
             AND table_name IN (CONCAT('movctb_cab_', v_anio), CONCAT('movctb_det_', v_anio))) = 2 THEN
    IF NOT p_por_tercero AND p_suc IS NULL AND p_cen IS NULL AND p_proy IS NULL
       AND p_terceros IS NULL
       AND (SELECT COUNT(*) FROM information_schema.tables
             WHERE table_schema = DATABASE()
               AND table_name IN (CONCAT('movctb_totmes_', v_anio),
                                  CONCAT('movctb_totdia_', v_anio))) = 2 THEN
      SET v_ini = GREATEST(p_selini, MAKEDATE(v_anio, 1));
      SET v_fin = LEAST(p_fecfin, MAKEDATE(v_anio + 1, 1) - INTERVAL 1 DAY);
      SET v_totales = v_ini <= v_fin;
      WHILE v_totales AND v_mes <= 12 DO
        SET v_primero = MAKEDATE(v_anio, 1) + INTERVAL (v_mes - 1) MONTH;
        SET v_ultimo = LAST_DAY(v_primero);
        IF v_ultimo >= v_ini AND v_primero <= v_fin THEN
          IF v_primero >= v_ini AND v_ultimo <= v_fin AND v_ultimo < p_fecini THEN
            SET v_a1 = IFNULL(v_a1, v_mes), v_a2 = v_mes;
          ELSEIF v_primero >= v_ini AND v_ultimo <= v_fin AND v_primero >= p_fecini THEN
            SET v_p1 = IFNULL(v_p1, v_mes), v_p2 = v_mes;
          ELSEIF v_l1_ini IS NULL THEN
            SET v_l1_ini = GREATEST(v_primero, v_ini), v_l1_fin = LEAST(v_ultimo, v_fin);
          ELSEIF v_l2_ini IS NULL THEN
            SET v_l2_ini = GREATEST(v_primero, v_ini), v_l2_fin = LEAST(v_ultimo, v_fin);
          ELSE
            -- More cut months than the statement reads: every line is read.
            SET v_totales = FALSE;
          END IF;
        END IF;
        SET v_mes = v_mes + 1;
      END WHILE;
      -- Each cut month: the side of fewer days. Split by the start alone,
      -- the days before it or those from it; cut by the range's end or
      -- start alone (all its days of one kind), the days outside the range.
      WHILE v_totales AND v_k <= 2 DO
        SET v_r1 = IF(v_k = 1, v_l1_ini, v_l2_ini), v_r2 = IF(v_k = 1, v_l1_fin, v_l2_fin);
        SET v_w1 = NULL;
        IF v_r1 IS NOT NULL THEN
          SET v_primero = v_r1 - INTERVAL (DAY(v_r1) - 1) DAY, v_ultimo = LAST_DAY(v_r1);
          IF v_r1 = v_primero AND v_r2 = v_ultimo AND p_fecini > v_primero
             AND p_fecini <= v_ultimo THEN
            SET v_apertura = DATEDIFF(v_ultimo, p_fecini) < DATEDIFF(p_fecini, v_primero);
            SET v_w1 = IF(v_apertura, p_fecini, v_primero),
                v_w2 = IF(v_apertura, v_ultimo, p_fecini - INTERVAL 1 DAY);
          ELSEIF (v_r1 = v_primero) <> (v_r2 = v_ultimo)
                 AND (p_fecini <= v_r1 OR p_fecini > v_r2)
                 AND DATEDIFF(v_ultimo, v_primero) - DATEDIFF(v_r2, v_r1) < DATEDIFF(v_r2, v_r1) + 1 THEN
            SET v_apertura = p_fecini > v_r2;
            SET v_w1 = IF(v_r1 = v_primero, v_r2 + INTERVAL 1 DAY, v_primero),
                v_w2 = IF(v_r1 = v_primero, v_ultimo, v_r1 - INTERVAL 1 DAY);
          END IF;
        END IF;
        IF v_w1 IS NOT NULL THEN
          SET v_mes = MONTH(v_r1);
          IF v_apertura THEN
            SET v_a1 = LEAST(IFNULL(v_a1, v_mes), v_mes), v_a2 = GREATEST(IFNULL(v_a2, v_mes), v_mes);
          ELSE
            SET v_p1 = LEAST(IFNULL(v_p1, v_mes), v_mes), v_p2 = GREATEST(IFNULL(v_p2, v_mes), v_mes);
          END IF;
          IF v_k = 1 THEN
            SET v_l1_ini = v_w1, v_l1_fin = v_w2, v_l1_resta = TRUE;
          ELSE
            SET v_l2_ini = v_w1, v_l2_fin = v_w2, v_l2_resta = TRUE;
          END IF;
        END IF;
        SET v_k = v_k + 1;
      END WHILE;
    END IF;
    IF v_totales THEN
      -- A day's total read counts where its date puts it when in the range,
      -- and, in a month whose kept total is taken, is taken back from where
      -- that total put it; the days are summed by account, type and those
      -- sides before their type is looked up, as the months are. The kept totals are summed by account, type and side
      -- before their type is looked up: a lookup a month and type cost most
      -- of a year's statement.
      EXECUTE IMMEDIATE CONCAT(
        'INSERT INTO rep_cuentas (corrida, cuenta, empresa, anio, ant_debito, ant_credito,',
        '                         debito, credito, filtradas)',
        ' SELECT ?, x.cta, ?, ?, SUM(IF(x.f, x.ad, 0)), SUM(IF(x.f, x.ac, 0)),',
        '        SUM(IF(x.f, x.pd, 0)), SUM(IF(x.f, x.pc, 0)), SUM(IF(x.f, x.n, 0))',
        '   FROM (SELECT t.cta, IF(t.ant, t.deb, 0) AS ad, IF(t.ant, t.cre, 0) AS ac,',
        '                IF(NOT t.ant AND t.mov, t.deb, 0) AS pd,',
        '                IF(NOT t.ant AND t.mov, t.cre, 0) AS pc, t.n, t.f',
        '           FROM (SELECT t.cta, t.deb, t.cre, t.n,',
        '                        IFNULL(m.com_ctb_mov = ''S'', FALSE) OR IFNULL(t.apertura, FALSE) AS ant,',
        '                        ? = 1 OR IFNULL(m.com_ctb_mov IN (''M'', ''C''), FALSE) AS mov,',
        '                        ? = 0 OR IFNULL(m.com_ctb_mov <> ''C'', FALSE) AS f',
        '                   FROM (SELECT t.empresa, t.cuenta AS cta, t.mov_tipo,',
        '                                t.mes BETWEEN ? AND ? AS apertura, SUM(t.debito) AS deb,',
        '                                SUM(t.credito) AS cre, SUM(t.lineas) AS n',
        '                           FROM movctb_totmes_', v_anio, ' t',
        '                          WHERE t.empresa = ? AND t.lineas > 0 AND t.cuenta BETWEEN ? AND ?',
        '                            AND (t.mes BETWEEN ? AND ? OR t.mes BETWEEN ? AND ?)',
        '                          GROUP BY t.empresa, t.cuenta, t.mov_tipo, apertura) t',
        '                   LEFT JOIN mae_comprobantes m',
        '                     ON m.empresa = t.empresa AND m.com_cod = t.mov_tipo) t',
        '         UNION ALL',
        '         SELECT l.cta, IF(l.dentro AND l.ant, l.deb, 0) - IF(l.resta AND l.ant_total, l.deb, 0),',
        '                IF(l.dentro AND l.ant, l.cre, 0) - IF(l.resta AND l.ant_total, l.cre, 0),',
        '                IF(l.dentro AND NOT l.ant AND l.mov, l.deb, 0)',
        '                - IF(l.resta AND NOT l.ant_total AND l.mov, l.deb, 0),',
        '                IF(l.dentro AND NOT l.ant AND l.mov, l.cre, 0)',
        '                - IF(l.resta AND NOT l.ant_total AND l.mov, l.cre, 0),',
        '                IF(l.dentro, l.n, 0) - IF(l.resta, l.n, 0), l.f',
        '           FROM (SELECT t.cta, t.deb, t.cre, t.n, t.dentro,',
        '                        IFNULL(m.com_ctb_mov = ''S'', FALSE) OR t.antes AS ant, t.resta,',
        '                        IFNULL(m.com_ctb_mov = ''S'', FALSE) OR t.mes_ant AS ant_total,',
        '                        ? = 1 OR IFNULL(m.com_ctb_mov IN (''M'', ''C''), FALSE) AS mov,',
        '                        ? = 0 OR IFNULL(m.com_ctb_mov <> ''C'', FALSE) AS f',
        '                   FROM (SELECT t.empresa, t.cuenta AS cta, t.mov_tipo,',
        '                                t.fecha BETWEEN ? AND ? AS dentro, t.fecha < ? AS antes,',
        '                                IF(t.fecha BETWEEN ? AND ?, ?, ?) AS resta,',
        '                                IFNULL(MONTH(t.fecha) BETWEEN ? AND ?, FALSE) AS mes_ant,',
        '                                SUM(t.debito) AS deb, SUM(t.credito) AS cre,',
        '                                SUM(t.lineas) AS n',
        '                           FROM movctb_totdia_', v_anio, ' t',
        '                          WHERE t.empresa = ? AND t.lineas > 0',
        '                            AND (t.fecha BETWEEN ? AND ? OR t.fecha BETWEEN ? AND ?)',
        '                            AND t.cuenta BETWEEN ? AND ?',
        '                          GROUP BY t.empresa, t.cuenta, t.mov_tipo, dentro, antes, resta,',
        '                                   mes_ant) t',
        '                   LEFT JOIN mae_comprobantes m',
        '                     ON m.empresa = t.empresa AND m.com_cod = t.mov_tipo) l) x',
        '  GROUP BY x.cta HAVING SUM(x.n) > 0')
        USING p_corrida, p_empresa, v_anio, v_todo_tipo, v_sin_cierre, v_a1, v_a2, p_empresa,
              p_ctaini, p_ctafin, v_a1, v_a2, v_p1, v_p2, v_todo_tipo, v_sin_cierre, v_ini, v_fin,
              p_fecini, v_l1_ini,
              v_l1_fin, v_l1_resta, v_l2_resta, v_a1, v_a2, p_empresa, v_l1_ini, v_l1_fin,
              v_l2_ini, v_l2_fin, p_ctaini, p_ctafin;
    ELSE
      EXECUTE IMMEDIATE CONCAT(
        'INSERT INTO ', IF(p_por_tercero, 'rep_cuentas_ter (corrida, cuenta, tercero,',
                           'rep_cuentas (corrida, cuenta,'),
        ' empresa, anio, ant_debito, ant_credito, debito, credito, filtradas)',
        ' SELECT ?, x.cta,', IF(p_por_tercero, ' x.ter,', ''),
        '        ?, ?, SUM(IF(x.f AND x.ant, x.deb, 0)), SUM(IF(x.f AND x.ant, x.cre, 0)),',
        '        SUM(IF(x.f AND NOT x.ant AND x.mov, x.deb, 0)),',
        '        SUM(IF(x.f AND NOT x.ant AND x.mov, x.cre, 0)),',
        '        SUM(IF(x.f, 1, 0))',
        '   FROM (SELECT d.lmov_cta AS cta, d.lmov_ter AS ter, d.lmov_debito AS deb,',
        '                d.lmov_credito AS cre,',
        '                IFNULL(m.com_ctb_mov = ''S'', FALSE) OR c.mov_fec < ? AS ant,',
        '                ? = 1 OR IFNULL(m.com_ctb_mov IN (''M'', ''C''), FALSE) AS mov,',
        '                (? = 0 OR IFNULL(m.com_ctb_mov <> ''C'', FALSE))',
        '                AND (? IS NULL OR d.lmov_suc = ?) AND (? IS NULL OR d.lmov_cen = ?)',
        '                AND (? IS NULL OR d.lmov_proy = ?)',
        '                AND (? IS NULL OR FIND_IN_SET(d.lmov_ter, ?) > 0) AS f',
        '           FROM movctb_cab_', v_anio, ' c',
        '           JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
        '           LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo',
        '          WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec BETWEEN ? AND ?',
        '            AND d.lmov_cta BETWEEN ? AND ?) x',
        '  GROUP BY x.cta', IF(p_por_tercero, ', x.ter', ''))
        USING p_corrida, p_empresa, v_anio, p_fecini, v_todo_tipo, v_sin_cierre, p_suc, p_suc,
              p_cen, p_cen, p_proy, p_proy, p_terceros, p_terceros, p_empresa, p_selini, p_fecfin,
              p_ctaini, p_ctafin;
    END IF;
    DELETE FROM rep_cuentas
     WHERE corrida = p_corrida
       AND NOT EXISTS (SELECT 1 FROM mae_puc p
                        WHERE p.empresa = p_empresa AND p.puc_ano = v_anio
                          AND p.puc_cod = RPAD(rep_cuentas.cuenta, 20, '0'));
    DELETE FROM rep_cuentas_ter
     WHERE corrida = p_corrida
       AND NOT EXISTS (SELECT 1 FROM mae_puc p
                        WHERE p.empresa = p_empresa AND p.puc_ano = v_anio
                          AND p.puc_cod = RPAD(rep_cuentas_ter.cuenta, 20, '0'));
  END IF;
END;

-- The chart row an account takes its flags from (group, section, tax kind):
-- its own in the year's chart (the code padded with zeros); NULL when none.
-- Declared deterministic (the chart does not change during the statement
-- that asks) so that a lookup of the row it names goes by the chart's key:
-- otherwise the lookup read every row of the year's chart and called it on
-- each.
CREATE OR REPLACE FUNCTION fn_rep_puc_cuenta(p_empresa INT UNSIGNED, p_anio SMALLINT UNSIGNED,
                                             p_cuenta VARCHAR(20)) RETURNS VARCHAR(20)
  DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  RETURN (SELECT puc_cod FROM mae_puc
           WHERE empresa = p_empresa AND puc_ano = p_anio
             AND puc_cod = RPAD(p_cuenta, 20, '0'));

-- The run's accounts cut by the chart's levels, each part of the run
-- (rep_cuentas.seccion) apart: each account marked `corta` by its own chart
-- row's level structure (puc_desc), one level per digit up to the first that
-- is not above 0, each the account's first characters as many as the digits
-- so far add up to (`largo`, kept as the level's length even where it passes
-- the code's: the whole code is then the level). One whose row has no levels
-- gives no rows, though its sums count in the levels other accounts reach.
-- A cut code sums every account of its part that begins with it (cut or
-- not); its level, `largo` and `primera` are those of the first cut account
-- (in code order) that reached it, at its first level giving the code;
-- "abajo" when an account lies below it. Then the chart row the code finds
-- padded with zeros: its name, nature, mask and mark. A code the year's
-- chart lacks has a blank name and mask, "May" when an account lies below
-- it, else "Aux", and the nature of its first account's chart row.
CREATE OR REPLACE PROCEDURE sp_rep_niveles(IN p_corrida BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  INSERT INTO rep_niveles (corrida, seccion, codigo, nivel, largo, abajo, primera, ant_debito,
                           ant_credito, debito, credito, nombre, naturaleza, mascara, mayor)
  SELECT p_corrida, y.seccion, y.codigo, y.nivel, y.largo, y.abajo, y.primera, y.ant_debito,
         y.ant_credito, y.debito, y.credito, IFNULL(p.puc_nom, ''),
         IFNULL(IF(p.puc_cod IS NOT NULL, p.puc_nat,
                   (SELECT q.puc_nat FROM mae_puc q
                     WHERE q.empresa = y.empresa AND q.puc_ano = y.anio
                       AND q.puc_cod = RPAD(y.primera, 20, '0'))), 'Deb'),
         IFNULL(p.puc_desc, ''),
         IF(p.puc_cod IS NOT NULL, IF(LEFT(p.puc_ma, 3) = 'May', 'May', 'Aux'),
            IF(y.abajo, 'May', 'Aux'))
    FROM (
  WITH RECURSIVE
    pos AS (SELECT 1 AS n UNION ALL SELECT n + 1 FROM pos WHERE n < 20),
    -- the accounts whose own chart row has levels
    mascaras AS (
      SELECT c.seccion, c.cuenta, CAST(p.puc_desc AS CHAR(20)) AS descr
        FROM rep_cuentas c
        JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = c.anio
                      AND p.puc_cod = RPAD(c.cuenta, 20, '0')
       WHERE c.corrida = p_corrida AND c.corta AND LEFT(p.puc_desc, 1) BETWEEN '1' AND '9'),
    largos AS (
      SELECT seccion, cuenta, 1 AS k, CAST(LEFT(descr, 1) AS UNSIGNED) AS largo, descr
        FROM mascaras
      UNION ALL
      SELECT seccion, cuenta, k + 1, largo + CAST(SUBSTRING(descr, k + 1, 1) AS UNSIGNED), descr
        FROM largos
       WHERE k < 20 AND SUBSTRING(descr, k + 1, 1) BETWEEN '1' AND '9'),
    -- each code once (DISTINCT changes no row: it keeps the first account's
    -- filter inside the materialized codes, so each probe below finds one
    -- row instead of every account cut at that code)
    codigos AS (
      SELECT DISTINCT seccion, codigo, nivel, largo, cuenta AS primera
        FROM (SELECT seccion, LEFT(cuenta, largo) AS codigo, k AS nivel, largo, cuenta,
                     ROW_NUMBER() OVER (PARTITION BY seccion, LEFT(cuenta, largo)
                                        ORDER BY cuenta, k) AS rn
                FROM largos) x
       WHERE rn = 1)
  SELECT o.seccion, o.codigo, o.nivel, o.largo, o.primera,
         MAX(CHAR_LENGTH(c.cuenta) > CHAR_LENGTH(o.codigo)) AS abajo, MAX(c.empresa) AS empresa,
         MAX(c.anio) AS anio, SUM(c.ant_debito) AS ant_debito, SUM(c.ant_credito) AS ant_credito,
         SUM(c.debito) AS debito, SUM(c.credito) AS credito
    FROM rep_cuentas c
    -- each account against each of its prefixes: an equality the cut codes
    -- are found by
    JOIN pos ON pos.n <= CHAR_LENGTH(c.cuenta)
    JOIN codigos o ON o.seccion = c.seccion AND o.codigo = LEFT(c.cuenta, pos.n)
   WHERE c.corrida = p_corrida
   GROUP BY o.seccion, o.codigo, o.nivel, o.largo, o.primera) y
    LEFT JOIN mae_puc p ON p.empresa = y.empresa AND p.puc_ano = y.anio
                       AND p.puc_cod = RPAD(y.codigo, 20, '0');
END;

-- A balance by nature: debit less credit for "Deb", else credit less debit.
CREATE OR REPLACE FUNCTION fn_rep_saldo(p_nat VARCHAR(3), p_debito DECIMAL(20,2),
                                        p_credito DECIMAL(20,2)) RETURNS DECIMAL(20,2)
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
  RETURN IF(p_nat = 'Deb', p_debito - p_credito, p_credito - p_debito);

-- A run's work rows, deleted when its routine has written its rows.
CREATE OR REPLACE PROCEDURE sp_rep_fin_trabajo(IN p_corrida BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DELETE FROM rep_niveles WHERE corrida = p_corrida;
  DELETE FROM rep_cuentas WHERE corrida = p_corrida;
  DELETE FROM rep_cuentas_ter WHERE corrida = p_corrida;
END;
