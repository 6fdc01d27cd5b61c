-- A third party's open documents on one account in a year: one row per
-- document (type, number, branch, cost centre and project) of the active
-- vouchers of the company whose balance is not zero, `saldo` by the
-- account's nature in that year's chart (credit nature: credits less debits;
-- otherwise debits less credits). An advance received on a cash receipt is
-- such a document until invoices have taken it all. The account comes as the
-- invoice form keeps it, its code blank-padded to 20; a year without movement
-- tables has no documents.
CREATE OR REPLACE PROCEDURE sp_consulta_terdoc(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                               IN p_cuenta VARCHAR(20),
                                               IN p_tercero BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_anio BETWEEN 1901 AND 9999 AND EXISTS (
       SELECT 1 FROM information_schema.tables
        WHERE table_schema = DATABASE() AND table_name = CONCAT('movctb_doc_', p_anio)) THEN
    SET @td_sql = REPLACE(
      'SELECT SUM(IF(p.puc_nat = ''Cre'', d.lmov_credito - d.lmov_debito,
                     d.lmov_debito - d.lmov_credito)) AS saldo,
              o.ldoc_tipdoc, o.ldoc_num, d.lmov_suc, d.lmov_cen, d.lmov_proy
         FROM movctb_det_YYYY d
         JOIN movctb_cab_YYYY c ON c.id = d.mov_id
         JOIN movctb_doc_YYYY o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id
         LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = YYYY
                            AND p.puc_cod = RPAD(REPLACE(RTRIM(d.lmov_cta), '' '', ''0''), 20, ''0'')
        WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND d.lmov_ter = ?
          AND RPAD(REPLACE(RTRIM(d.lmov_cta), '' '', ''0''), 20, ''0'') =
              RPAD(REPLACE(RTRIM(?), '' '', ''0''), 20, ''0'')
        GROUP BY o.ldoc_tipdoc, o.ldoc_num, d.lmov_suc, d.lmov_cen, d.lmov_proy
       HAVING saldo <> 0
        ORDER BY MIN(c.mov_fec), o.ldoc_tipdoc, o.ldoc_num', 'YYYY', p_anio);
    SET @td_empresa = p_empresa, @td_tercero = p_tercero, @td_cuenta = IFNULL(p_cuenta, '');
    PREPARE td FROM @td_sql;
    EXECUTE td USING @td_empresa, @td_tercero, @td_cuenta;
    DEALLOCATE PREPARE td;
  ELSE
    SELECT 0.00 AS saldo, '' AS ldoc_tipdoc, '' AS ldoc_num, '' AS lmov_suc, '' AS lmov_cen,
           '' AS lmov_proy FROM DUAL WHERE FALSE;
  END IF;
END;
