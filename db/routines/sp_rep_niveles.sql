-- What the report builder's routines share: the sums per account of a run's
-- lines (rep_cuentas) and their roll-up by the chart's levels (rep_niveles),
-- both under the run's key; the routine that reads them deletes them.

-- The lines of the ledger's one rule set: "Activo" vouchers of the company in
-- the start date's year tables, dated January 1 to the end date, account
-- between the bounds as text. Opening: types of com_ctb_mov 'S', or dated
-- before the start; period: the rest ('M', and 'C' unless p_sin_cierre: then
-- 'C' counts nowhere); a type missing from mae_comprobantes counts as 'M'.
-- The filters (NULL for none: the line's branch, cost centre, project, a comma
-- list of third-party ids) restrict the sums, never the accounts: every
-- account with a line in the selection gets its row.
CREATE OR REPLACE PROCEDURE sp_rep_sumas_cuentas(IN p_corrida BIGINT UNSIGNED,
                                                 IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                                 IN p_fecfin DATE, IN p_ctaini VARCHAR(20),
                                                 IN p_ctafin VARCHAR(20), IN p_sin_cierre BOOLEAN,
                                                 IN p_suc VARCHAR(5), IN p_cen VARCHAR(5),
                                                 IN p_proy VARCHAR(10), IN p_terceros VARCHAR(1000))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_fecini);
  DECLARE v_enero DATE DEFAULT MAKEDATE(YEAR(p_fecini), 1);
  DECLARE v_sin_cierre INT DEFAULT IF(p_sin_cierre, 1, 0);
  IF v_anio IS NOT NULL AND p_fecfin IS NOT NULL
     AND (SELECT COUNT(*) FROM information_schema.tables
           WHERE table_schema = DATABASE()
             AND table_name IN (CONCAT('movctb_cab_', v_anio), CONCAT('movctb_det_', v_anio))) = 2 THEN
    EXECUTE IMMEDIATE CONCAT(
      'INSERT INTO rep_cuentas (corrida, cuenta, empresa, anio, ant_debito, ant_credito, debito, credito)',
      ' SELECT ?, x.cta, ?, ?, SUM(IF(x.f AND x.ant, x.deb, 0)), SUM(IF(x.f AND x.ant, x.cre, 0)),',
      '        SUM(IF(x.f AND NOT x.ant, x.deb, 0)), SUM(IF(x.f AND NOT x.ant, x.cre, 0))',
      '   FROM (SELECT d.lmov_cta AS cta, d.lmov_debito AS deb, d.lmov_credito AS cre,',
      '                IFNULL(m.com_ctb_mov, ''M'') = ''S'' OR c.mov_fec < ? AS ant,',
      '                (? = 0 OR IFNULL(m.com_ctb_mov, ''M'') <> ''C'')',
      '                AND (? IS NULL OR d.lmov_suc = ?) AND (? IS NULL OR d.lmov_cen = ?)',
      '                AND (? IS NULL OR d.lmov_proy = ?)',
      '                AND (? IS NULL OR FIND_IN_SET(d.lmov_ter, ?) > 0) AS f',
      '           FROM movctb_cab_', v_anio, ' c',
      '           JOIN movctb_det_', v_anio, ' d ON d.mov_id = c.id',
      '           LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo',
      '          WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND c.mov_fec BETWEEN ? AND ?',
      '            AND d.lmov_cta BETWEEN ? AND ?) x',
      '  GROUP BY x.cta')
      USING p_corrida, p_empresa, v_anio, p_fecini, v_sin_cierre, p_suc, p_suc, p_cen, p_cen,
            p_proy, p_proy, p_terceros, p_terceros, p_empresa, v_enero, p_fecfin, p_ctaini,
            p_ctafin;
  END IF;
END;

-- The run's accounts cut by the chart's levels: each account by its chart
-- row's level structure (puc_desc), one the chart lacks by that of its
-- longest prefix in the chart; the account itself is always its last level.
-- A cut code sums every account of the run that begins with it; its level is
-- the one the first account (in code order) gave it; "abajo" when an account
-- lies below it.
CREATE OR REPLACE PROCEDURE sp_rep_niveles(IN p_corrida BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  INSERT INTO rep_niveles (corrida, codigo, nivel, abajo, ant_debito, ant_credito, debito, credito)
  SELECT * FROM (
  WITH RECURSIVE
    pos AS (SELECT 1 AS n UNION ALL SELECT n + 1 FROM pos WHERE n < 20),
    -- the longest prefix (the account itself included) with a chart row that
    -- has levels
    mascara AS (
      SELECT c.cuenta, MAX(pos.n) AS n
        FROM rep_cuentas c
        JOIN pos ON pos.n <= CHAR_LENGTH(c.cuenta)
        JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = c.anio
                      AND p.puc_cod = RPAD(LEFT(c.cuenta, pos.n), 20, '0')
       WHERE c.corrida = p_corrida AND LEFT(p.puc_desc, 1) BETWEEN '1' AND '9'
       GROUP BY c.cuenta),
    largos AS (
      SELECT m.cuenta, 1 AS k, CAST(LEFT(p.puc_desc, 1) AS UNSIGNED) AS largo,
             CAST(p.puc_desc AS CHAR(20)) AS descr
        FROM mascara m
        JOIN rep_cuentas c ON c.corrida = p_corrida AND c.cuenta = m.cuenta
        JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = c.anio
                      AND p.puc_cod = RPAD(LEFT(m.cuenta, m.n), 20, '0')
      UNION ALL
      SELECT cuenta, k + 1, largo + CAST(SUBSTRING(descr, k + 1, 1) AS UNSIGNED), descr
        FROM largos
       WHERE k < 20 AND SUBSTRING(descr, k + 1, 1) BETWEEN '1' AND '9'),
    cortes AS (
      SELECT cuenta, k, largo FROM largos WHERE largo <= CHAR_LENGTH(cuenta)
      UNION ALL
      SELECT c.cuenta, IFNULL(h.k, 0) + 1, CHAR_LENGTH(c.cuenta)
        FROM rep_cuentas c
        LEFT JOIN (SELECT cuenta, MAX(k) AS k, MAX(largo) AS largo
                     FROM largos WHERE largo <= CHAR_LENGTH(cuenta) GROUP BY cuenta) h
               ON h.cuenta = c.cuenta
       WHERE c.corrida = p_corrida AND (h.largo IS NULL OR h.largo <> CHAR_LENGTH(c.cuenta))),
    codigos AS (
      SELECT codigo, nivel
        FROM (SELECT LEFT(cuenta, largo) AS codigo, k AS nivel,
                     ROW_NUMBER() OVER (PARTITION BY LEFT(cuenta, largo) ORDER BY cuenta) AS rn
                FROM cortes) x
       WHERE rn = 1)
  SELECT p_corrida, o.codigo, o.nivel, MAX(CHAR_LENGTH(c.cuenta) > CHAR_LENGTH(o.codigo)),
         SUM(c.ant_debito), SUM(c.ant_credito), SUM(c.debito), SUM(c.credito)
    FROM codigos o
    JOIN rep_cuentas c ON c.corrida = p_corrida AND c.cuenta LIKE CONCAT(o.codigo, '%')
                      AND LEFT(c.cuenta, CHAR_LENGTH(o.codigo)) = o.codigo
   GROUP BY o.codigo, o.nivel) y;
END;
