-- Balances of one account and third party by control document (type and
-- number), as the cut-off date's year stands: the lines of the company's
-- 'Activo' vouchers of movctb_det_YYYY dated up to 31 December of that year,
-- and the lines of every open capture (tmp_detalle) of the company dated up to
-- the same day, whoever opened it; a stored voucher that an open capture is
-- changing (tmp_mov_id, tmp_mov_ano) counts through that capture only. Each part is grouped by account, nature,
-- third party, branch, cost centre and project (each only when the account
-- asks for it), property unit and document; the two parts are then merged by
-- account, nature, third party and document. A line's balance is debit minus
-- credit on a 'Deb' account and credit minus debit otherwise; zero balances
-- are dropped at each step.
--
-- Saved lines without a document row count under an empty type and number,
-- dated by their voucher. A document is due on the latest due date of its
-- merged rows. diasv counts from the due date to the cut-off date (negative
-- when not yet due, 0 with no due date).
--
-- p_lista, when not blank, keeps only the documents it names: one per line or
-- separated by commas or semicolons, each "TYPE NUMBER", "TYPE-NUMBER" or a
-- number alone (any type), without regard to case. A year without movement
-- tables fails with the server's "no such table" (1146).
--
-- Columns: lmov_cta, puc_nat, ldoc_fecemi, lmov_ter, cod_suc, cod_cen,
-- cod_proy, phdet_cod, ldoc_tipdoc, ldoc_num, ldoc_vence, saldo, diasv; the
-- dates as 'yyyy/mm/dd'; by type and number.
CREATE OR REPLACE PROCEDURE sp_saldos_documentos(IN p_empresa INT UNSIGNED,
                                                 IN p_cuenta VARCHAR(20),
                                                 IN p_tercero BIGINT UNSIGNED,
                                                 IN p_corte DATE, IN p_lista TEXT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(p_corte);
  DECLARE v_fin DATE;
  DECLARE v_resto TEXT;
  DECLARE v_item VARCHAR(1000);
  DECLARE v_pos INT;
  DECLARE v_guion INT;
  DECLARE v_lista TEXT DEFAULT '';
  DECLARE v_unidades BOOLEAN;
  -- A list that names nothing readable (separators alone) keeps nothing.
  DECLARE v_con_lista BOOLEAN DEFAULT TRIM(IFNULL(p_lista, '')) <> '';
  DECLARE v_sql TEXT;
  IF v_anio IS NULL OR v_anio < 1000 OR v_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de corte no válida';
  END IF;
  SET v_fin = MAKEDATE(v_anio, 1) + INTERVAL 1 YEAR - INTERVAL 1 DAY;

  -- The list as ",TYPE|NUMBER,|NUMBER,": FIND_IN_SET finds a document by
  -- either form. A hyphen may also be part of a number named alone.
  SET v_resto = UPPER(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IFNULL(p_lista, ''), '\r', ','),
                                                          '\n', ','), ';', ','), '\t', ' '),
                              '|', ' '));
  WHILE v_resto <> '' DO
    SET v_pos = LOCATE(',', v_resto);
    IF v_pos = 0 THEN
      SET v_item = TRIM(v_resto), v_resto = '';
    ELSE
      SET v_item = TRIM(LEFT(v_resto, v_pos - 1)), v_resto = SUBSTRING(v_resto, v_pos + 1);
    END IF;
    IF v_item <> '' THEN
      SET v_pos = LOCATE(' ', v_item);
      SET v_guion = LOCATE('-', v_item);
      IF v_pos = 0 OR (v_guion > 0 AND v_guion < v_pos) THEN
        SET v_pos = v_guion;
      END IF;
      IF v_pos > 1 AND TRIM(SUBSTRING(v_item, v_pos + 1)) <> '' THEN
        SET v_lista = CONCAT(v_lista, ',', TRIM(LEFT(v_item, v_pos - 1)), '|',
                             TRIM(SUBSTRING(v_item, v_pos + 1)));
      END IF;
      IF v_pos = 0 OR v_pos = v_guion THEN
        SET v_lista = CONCAT(v_lista, ',|', v_item);
      END IF;
    END IF;
  END WHILE;

  SET v_unidades = EXISTS (SELECT 1 FROM information_schema.tables
                            WHERE table_schema = DATABASE()
                              AND table_name = CONCAT('proph_det_', v_anio));
  SET v_sql = CONCAT(
    'SELECT u.cta AS lmov_cta, u.nat AS puc_nat, DATE_FORMAT(u.emision, ''%Y/%m/%d'') AS ldoc_fecemi,',
    '  u.ter AS lmov_ter, u.suc AS cod_suc, u.cen AS cod_cen, u.proy AS cod_proy,',
    '  u.unidad AS phdet_cod, u.tipdoc AS ldoc_tipdoc, u.num AS ldoc_num,',
    '  DATE_FORMAT(u.vence, ''%Y/%m/%d'') AS ldoc_vence, u.saldo,',
    '  IFNULL(DATEDIFF(?, u.vence), 0) AS diasv',
    ' FROM (SELECT m.cta, m.nat, m.ter, m.tipdoc, m.num, MAX(m.emision) AS emision,',
    '         MIN(m.suc) AS suc, MIN(m.cen) AS cen, MIN(m.proy) AS proy, MIN(m.unidad) AS unidad,',
    '         MAX(m.vence) AS vence,',
    '         SUM(m.saldo) AS saldo',
    '    FROM (SELECT d.lmov_cta AS cta, p.puc_nat AS nat, d.lmov_ter AS ter,',
    '            IF(p.puc_suc = 1, d.lmov_suc, '''') AS suc, IF(p.puc_cen = 1, d.lmov_cen, '''') AS cen,',
    '            IF(p.puc_proy = 1, d.lmov_proy, '''') AS proy, ',
    IF(v_unidades, 'IFNULL(ph.phdet_cod, '''')', ''''''), ' AS unidad,',
    '            IFNULL(o.ldoc_tipdoc, '''') AS tipdoc, IFNULL(o.ldoc_num, '''') AS num,',
    '            MIN(IFNULL(o.ldoc_fecemi, c.mov_fec)) AS emision,',
    '            MAX(IFNULL(o.ldoc_vence, c.mov_fec)) AS vence,',
    '            SUM(IF(p.puc_nat = ''Deb'', d.lmov_debito - d.lmov_credito,',
    '                   d.lmov_credito - d.lmov_debito)) AS saldo',
    '            FROM movctb_det_', v_anio, ' d',
    '            JOIN movctb_cab_', v_anio, ' c ON c.id = d.mov_id',
    '            JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ', v_anio,
    '                          AND p.puc_cod = RPAD(d.lmov_cta, 20, ''0'')',
    '            LEFT JOIN movctb_doc_', v_anio, ' o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id',
    IF(v_unidades, CONCAT(' LEFT JOIN proph_det_', v_anio, ' ph ON ph.lmov_id = d.lmov_id'), ''),
    '           WHERE d.lmov_cta = ? AND d.lmov_ter = ? AND c.empresa = ? AND c.mov_fec <= ?',
    '             AND c.mov_estado = ''Activo''',
    '             AND NOT EXISTS (SELECT 1 FROM tmp_cabeza e WHERE e.tmp_empresa = c.empresa',
    '                               AND e.tmp_mov_id = c.id AND e.tmp_mov_ano = ', v_anio, ')',
    '           GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9',
    '          HAVING saldo <> 0',
    '          UNION ALL',
    '          SELECT t.tmp_cta, p.puc_nat, t.tmp_nit,',
    '            IF(p.puc_suc = 1, t.tmp_suc, ''''), IF(p.puc_cen = 1, t.tmp_cen, ''''),',
    '            IF(p.puc_proy = 1, t.tmp_proy, ''''), t.tmp_proy,',
    '            t.tmp_doc_tipdoc, t.tmp_doc_num, MAX(h.tmp_fecha), MAX(t.tmp_doc_fec),',
    '            SUM(IF(p.puc_nat = ''Deb'', t.tmp_debito - t.tmp_credito,',
    '                   t.tmp_credito - t.tmp_debito)) AS saldo',
    '            FROM tmp_detalle t',
    '            JOIN tmp_cabeza h ON h.tmp_id = t.tmp_id',
    '            LEFT JOIN mae_puc p ON p.empresa = h.tmp_empresa AND p.puc_ano = YEAR(h.tmp_fecha)',
    '                               AND p.puc_cod = RPAD(t.tmp_cta, 20, ''0'')',
    '           WHERE t.tmp_cta = ? AND t.tmp_nit = ? AND h.tmp_empresa = ? AND h.tmp_fecha <= ?',
    '           GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9',
    '          HAVING saldo <> 0) m',
    '   GROUP BY m.cta, m.nat, m.ter, m.tipdoc, m.num',
    '  HAVING saldo <> 0) u',
    ' WHERE ? = 0 OR FIND_IN_SET(CONCAT(UPPER(u.tipdoc), ''|'', UPPER(u.num)), ?) > 0',
    '    OR FIND_IN_SET(CONCAT(''|'', UPPER(u.num)), ?) > 0',
    ' ORDER BY u.tipdoc, u.num');
  SET v_lista = SUBSTRING(v_lista, 2);
  PREPARE s FROM v_sql;
  EXECUTE s USING p_corte, p_cuenta, p_tercero, p_empresa, v_fin, p_cuenta, p_tercero,
                  p_empresa, v_fin, v_con_lista, v_lista, v_lista;
  DEALLOCATE PREPARE s;
END;
