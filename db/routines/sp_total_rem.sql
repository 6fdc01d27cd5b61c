-- The totals of a delivery note capture p_tmp_id from its work lines: the
-- taxable base and the unrounded VAT of each line as sp_totales_tmplinea
-- gives them, each total rounded once, so note, order and invoice of the
-- same lines agree. One row: subtotal, totaliva, totalrem.
CREATE OR REPLACE PROCEDURE sp_total_rem(IN p_tmp_id BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT CAST(teskalfredondeo(IFNULL(SUM(ABS(d.tmp_baseimp)), 0), 2) AS DECIMAL(18,2)) AS subtotal,
         CAST(teskalfredondeo(IFNULL(SUM(IF(d.tmp_codiva = '', 0,
                                            ABS(d.tmp_baseimp) * d.tmp_poriva / 100)), 0), 2)
              AS DECIMAL(18,2)) AS totaliva,
         CAST(teskalfredondeo(IFNULL(SUM(ABS(d.tmp_baseimp)), 0), 2)
              + teskalfredondeo(IFNULL(SUM(IF(d.tmp_codiva = '', 0,
                                              ABS(d.tmp_baseimp) * d.tmp_poriva / 100)), 0), 2)
              AS DECIMAL(18,2)) AS totalrem
    FROM tmp_detalle_inv d
   WHERE d.tmp_id = p_tmp_id;
END;
