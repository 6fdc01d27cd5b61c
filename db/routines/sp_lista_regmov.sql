-- A stored voucher of the year, one row per line in line order, the header's
-- columns in every row and the account's flags from the chart of the year
-- (the account '0'-padded to 20). No row when the voucher does not exist.
CREATE OR REPLACE PROCEDURE sp_lista_regmov(IN p_ano INT, IN p_id INT)
  SQL SECURITY INVOKER
BEGIN
  IF p_ano < 1900 OR p_ano > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET @sql = REPLACE(
    'SELECT c.mov_origen, c.mov_tipo, c.mov_num, DATE_FORMAT(c.mov_fec, ''%Y/%m/%d'') AS mov_fec,
            d.lmov_cta, IFNULL(p.puc_ter, 0) AS puc_ter, IFNULL(p.puc_doc, 0) AS puc_doc,
            IFNULL(p.puc_bp, 0) AS puc_bp, IFNULL(p.puc_tipo_banco, 0) AS puc_tipo_banco,
            d.lmov_ter, d.lmov_suc, d.lmov_cen, d.lmov_proy, d.lmov_concepto,
            d.lmov_debito, d.lmov_credito,
            IFNULL(o.ldoc_tipdoc, '''') AS ldoc_tipdoc, IFNULL(o.ldoc_num, '''') AS ldoc_num,
            DATE_FORMAT(IFNULL(o.ldoc_vence, c.mov_fec), ''%Y/%m/%d'') AS ldoc_vence,
            IFNULL(b.lbas_base, 0) AS lbas_base, IFNULL(b.lbas_por, 0) AS lbas_por,
            IFNULL(k.lbco_tipo, '''') AS lbco_tipo, IFNULL(k.lbco_num, '''') AS lbco_num,
            DATE_FORMAT(IFNULL(k.lbco_fec, c.mov_fec), ''%Y/%m/%d'') AS lbco_fec,
            IFNULL(k.lbco_beneficiario, '''') AS lbco_beneficiario, d.lmov_id
       FROM movctb_cab_YYYY c
       JOIN movctb_det_YYYY d ON d.mov_id = c.id
       LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = YEAR(c.mov_fec)
                          AND p.puc_cod = RPAD(REPLACE(RTRIM(d.lmov_cta), '' '', ''0''), 20, ''0'')
       LEFT JOIN movctb_doc_YYYY o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id
       LEFT JOIN movctb_bas_YYYY b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id
       LEFT JOIN movctb_bco_YYYY k ON k.mov_id = d.mov_id AND k.lmov_id = d.lmov_id
      WHERE c.id = ?
      ORDER BY d.lmov_orden, d.lmov_id', 'YYYY', p_ano);
  PREPARE s FROM @sql;
  SET @id = p_id;
  EXECUTE s USING @id;
  DEALLOCATE PREPARE s;
END;
