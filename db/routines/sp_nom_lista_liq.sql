-- The employees of a settlement (its id), one row each, ordered by employee:
-- id, name, branch and cost centre of the first line, the days worked (the
-- most any earning line gives), the sums of earnings ('S'), deductions ('R')
-- and the payslip's total lines ('T' or no kind), and valida 1 when that
-- total equals earnings less deductions.
CREATE OR REPLACE PROCEDURE sp_nom_lista_liq(IN p_cab BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT d.det_nitempl, IFNULL(MAX(t.TER_NOMBRE), '') AS det_nomempl,
         SUBSTRING_INDEX(GROUP_CONCAT(d.det_suc ORDER BY d.det_id), ',', 1) AS det_suc,
         SUBSTRING_INDEX(GROUP_CONCAT(d.det_cenc ORDER BY d.det_id), ',', 1) AS det_cenc,
         IFNULL(MAX(IF(d.det_tmov = 'S', d.det_dias, NULL)), 0) AS det_dias,
         SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)) AS devengados,
         SUM(IF(d.det_tmov = 'R', d.det_valtot, 0)) AS deducciones,
         SUM(IF(IFNULL(d.det_tmov, 'T') = 'T', d.det_valtot, 0)) AS total,
         IF(SUM(IF(IFNULL(d.det_tmov, 'T') = 'T', d.det_valtot, 0)) =
            SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)) - SUM(IF(d.det_tmov = 'R', d.det_valtot, 0)),
            1, 0) AS valida
    FROM nom_liqempl_det d
    LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl
   WHERE d.cab_id = p_cab
   GROUP BY d.det_nitempl
   ORDER BY d.det_nitempl;
END;
