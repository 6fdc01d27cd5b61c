-- A customer's credit: `disponible`, the credit quota (TER_CUPO_LOCAL) less
-- what the customer owes on the company's receivable accounts, and
-- `out_vencidas`, the part of that debt whose documents are past due. A
-- document is owed while its debits exceed its credits on the active
-- vouchers of this year, whose opening voucher carries the earlier years. A
-- year without movement tables owes nothing. One row.
CREATE OR REPLACE PROCEDURE sp_consulta_saldocupo(IN p_empresa INT UNSIGNED,
                                                  IN p_nit BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT YEAR(CURDATE());
  DECLARE v_cupo DECIMAL(16,2) DEFAULT 0;

  SELECT IFNULL(MAX(TER_CUPO_LOCAL), 0) INTO v_cupo FROM mae_terceros WHERE TER_NIT = p_nit;
  SET @sc_deuda = 0, @sc_vencida = 0;
  IF EXISTS (SELECT 1 FROM information_schema.tables
              WHERE table_schema = DATABASE()
                AND table_name = CONCAT('movctb_doc_', v_anio)) THEN
    SET @sc_sql = REPLACE(
      'SELECT IFNULL(SUM(s.saldo), 0), IFNULL(SUM(IF(s.vence < CURDATE(), s.saldo, 0)), 0)
         INTO @sc_deuda, @sc_vencida
         FROM (SELECT o.ldoc_tipdoc, o.ldoc_num,
                      SUM(d.lmov_debito - d.lmov_credito) AS saldo, MIN(o.ldoc_vence) AS vence
                 FROM movctb_det_YYYY d
                 JOIN movctb_cab_YYYY c ON c.id = d.mov_id
                 JOIN movctb_doc_YYYY o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id
                 JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = YYYY
                               AND p.puc_cod = RPAD(REPLACE(RTRIM(d.lmov_cta), '' '', ''0''), 20, ''0'')
                WHERE c.empresa = ? AND c.mov_estado = ''Activo'' AND d.lmov_ter = ?
                  AND p.puc_tipo_cxc = 1
                GROUP BY o.ldoc_tipdoc, o.ldoc_num
               HAVING SUM(d.lmov_debito - d.lmov_credito) > 0) s', 'YYYY', v_anio);
    SET @sc_empresa = p_empresa, @sc_nit = p_nit;
    PREPARE sc FROM @sc_sql;
    EXECUTE sc USING @sc_empresa, @sc_nit;
    DEALLOCATE PREPARE sc;
  END IF;
  SELECT v_cupo - @sc_deuda AS disponible, @sc_vencida AS out_vencidas;
END;
