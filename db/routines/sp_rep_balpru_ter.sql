-- "SP-BALPRU-TER", the trial balance by account level and third party, into
-- rep_balpru_ter under the run's key. The lines and rules of "SP-BALPRU",
-- but the filters restrict the accounts too: only accounts with a line that
-- meets them get rows. Each level row carries -1 as its third party and
-- "S"/"N" for its chart row's document flag; an auxiliary level whose chart
-- row requires a third party is followed by one row per third party of its
-- lines (named from vterceros, or "** No Existe Tercero en Maestro **"),
-- coded with the first account (in code order) below it, its own balances by
-- the level's nature. Where two such levels share that account, the upper
-- one keeps the rows (the key allows one per account and third party).
-- Balances by fn_rep_saldo's rule, written out: the function called on each
-- of thousands of rows cost more than their inserts.
CREATE OR REPLACE PROCEDURE sp_rep_balpru_ter(IN p_corrida BIGINT UNSIGNED,
                                              IN p_empresa INT UNSIGNED, IN p_fecini DATE,
                                              IN p_fecfin DATE, IN p_ctaini VARCHAR(20),
                                              IN p_ctafin VARCHAR(20), IN p_sin_cierre BOOLEAN,
                                              IN p_suc VARCHAR(5), IN p_cen VARCHAR(5),
                                              IN p_proy VARCHAR(10), IN p_terceros VARCHAR(1000))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_rep_sumas_cuentas(p_corrida, p_empresa, MAKEDATE(YEAR(p_fecini), 1), p_fecini,
                            p_fecfin, p_ctaini, p_ctafin, p_sin_cierre, p_suc, p_cen, p_proy,
                            p_terceros, TRUE, FALSE);
  DELETE FROM rep_cuentas_ter WHERE corrida = p_corrida AND filtradas = 0;
  INSERT INTO rep_cuentas (corrida, cuenta, empresa, anio, ant_debito, ant_credito, debito,
                           credito, filtradas)
  SELECT p_corrida, cuenta, MAX(empresa), MAX(anio), SUM(ant_debito), SUM(ant_credito),
         SUM(debito), SUM(credito), SUM(filtradas)
    FROM rep_cuentas_ter
   WHERE corrida = p_corrida
   GROUP BY cuenta;
  CALL sp_rep_niveles(p_corrida);
  INSERT INTO rep_balpru_ter (corrida, temp_cod, temp_ter, temp_nom, temp_nat, temp_desc,
                              temp_sumdesc, temp_niv, temp_doc, temp_ma, temp_sa, temp_db,
                              temp_cr, temp_sf)
  SELECT p_corrida, n.codigo, -1, n.nombre, n.naturaleza, n.mascara, n.largo,
         n.nivel, IF(p.puc_doc = 1, 'S', 'N'), n.mayor,
         IF(n.naturaleza = 'Deb', n.ant_debito - n.ant_credito, n.ant_credito - n.ant_debito),
         n.debito, n.credito,
         IF(n.naturaleza = 'Deb', n.ant_debito + n.debito - n.ant_credito - n.credito,
            n.ant_credito + n.credito - n.ant_debito - n.debito)
    FROM rep_niveles n
    LEFT JOIN mae_puc p ON p.empresa = p_empresa AND p.puc_ano = YEAR(p_fecini)
                       AND p.puc_cod = RPAD(n.codigo, 20, '0')
   WHERE n.corrida = p_corrida;
  INSERT INTO rep_balpru_ter (corrida, temp_cod, temp_ter, temp_nom, temp_nat, temp_desc,
                              temp_sumdesc, temp_niv, temp_doc, temp_ma, temp_sa, temp_db,
                              temp_cr, temp_sf)
  SELECT p_corrida, z.primera, z.tercero,
         IFNULL((SELECT v.TER_NOMBRE FROM vterceros v WHERE v.TER_NIT = z.tercero LIMIT 1),
                '** No Existe Tercero en Maestro **'),
         z.naturaleza, z.mascara, z.largo, z.nivel, z.doc, '',
         IF(z.naturaleza = 'Deb', z.ant_debito - z.ant_credito, z.ant_credito - z.ant_debito),
         z.debito, z.credito,
         IF(z.naturaleza = 'Deb', z.ant_debito + z.debito - z.ant_credito - z.credito,
            z.ant_credito + z.credito - z.ant_debito - z.debito)
    FROM (SELECT y.*, ROW_NUMBER() OVER (PARTITION BY y.primera, y.tercero ORDER BY y.nivel) AS rn
            FROM (SELECT n.codigo, n.nivel, n.largo, n.primera, n.naturaleza, n.mascara, n.doc,
                         t.tercero,
                         SUM(t.ant_debito) AS ant_debito, SUM(t.ant_credito) AS ant_credito,
                         SUM(t.debito) AS debito, SUM(t.credito) AS credito
                    FROM rep_cuentas_ter t
                    -- each account's auxiliary levels that take third parties,
                    -- found once an account (rep_cuentas holds the run's
                    -- accounts) rather than once a third party of it: DISTINCT
                    -- (the rows are distinct already) keeps the server from
                    -- merging it back into a probe a third party
                    JOIN (SELECT DISTINCT c.cuenta, n.codigo, n.nivel, n.largo, n.primera, n.naturaleza,
                                 n.mascara, IF(p.puc_doc = 1, 'S', 'N') AS doc
                            FROM rep_cuentas c
                            JOIN (WITH RECURSIVE s AS (SELECT 1 AS n UNION ALL
                                                       SELECT n + 1 FROM s WHERE n < 20)
                                  SELECT n FROM s) pos ON pos.n <= CHAR_LENGTH(c.cuenta)
                            JOIN rep_niveles n ON n.corrida = c.corrida AND n.seccion = ''
                                              AND n.codigo = LEFT(c.cuenta, pos.n)
                            JOIN mae_puc p ON p.empresa = p_empresa AND p.puc_ano = YEAR(p_fecini)
                                          AND p.puc_cod = RPAD(n.codigo, 20, '0')
                                          AND p.puc_ter = 1
                           WHERE c.corrida = p_corrida AND c.seccion = '' AND n.mayor = 'Aux') n
                      ON n.cuenta = t.cuenta
                   WHERE t.corrida = p_corrida
                   GROUP BY n.codigo, n.nivel, n.largo, n.primera, n.naturaleza, n.mascara, n.doc,
                            t.tercero) y) z
   WHERE z.rn = 1;
  CALL sp_rep_fin_trabajo(p_corrida);
END;
