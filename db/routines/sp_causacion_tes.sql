-- The subtotal and the withholdings of a treasury capture (a disbursement, an
-- account payable) over its work lines: one row, base, rf (on income), ri (on
-- VAT) and rc (on ICA). A line is a withholding when its account, in the
-- chart of the capture's year, carries the tax flag and the kind's code of a
-- withholding ('06' income, '05' VAT, '07' ICA, as ref_tipoimp names them);
-- every other line, another tax kind included, is the base. Debits count
-- positive and credits negative, whatever sign a line keeps (a typed credit is
-- negative, a loaded one positive), so the four add up to the total to pay.
-- The bank line ('pag') is not a line of the capture's total. Reads only.
CREATE OR REPLACE PROCEDURE sp_causacion_tes(IN p_tmp_id BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT CAST(IFNULL(SUM(IF(l.clase = '', l.valor, 0)), 0) AS DECIMAL(16, 2)) AS base,
         CAST(IFNULL(SUM(IF(l.clase = 'rf', l.valor, 0)), 0) AS DECIMAL(16, 2)) AS rf,
         CAST(IFNULL(SUM(IF(l.clase = 'ri', l.valor, 0)), 0) AS DECIMAL(16, 2)) AS ri,
         CAST(IFNULL(SUM(IF(l.clase = 'rc', l.valor, 0)), 0) AS DECIMAL(16, 2)) AS rc
    FROM (SELECT ABS(d.tmp_debito) - ABS(d.tmp_credito) AS valor,
                 IFNULL((SELECT CASE p.puc_tipoimp WHEN '06' THEN 'rf' WHEN '05' THEN 'ri'
                                                   WHEN '07' THEN 'rc' ELSE '' END
                           FROM mae_puc p
                          WHERE p.empresa = h.tmp_empresa AND p.puc_ano = YEAR(h.tmp_fecha)
                            AND p.puc_cod = RPAD(d.tmp_cta, 20, '0') AND p.puc_tipo_impuesto = 1
                          LIMIT 1), '') AS clase
            FROM tmp_cabeza h
            JOIN tmp_detalle d ON d.tmp_id = h.tmp_id
           WHERE h.tmp_id = p_tmp_id AND d.tmp_tip_reg <> 'pag') l;
END;
