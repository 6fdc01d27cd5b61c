-- The payment summary of a settlement (its id): one |PAGO|id|name|bank
-- account|net| per employee, in the order of the employees.
CREATE OR REPLACE PROCEDURE sp_reporte_nom_plapago(IN p_cab BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT CONCAT('|PAGO|', d.det_nitempl, '|', IFNULL(MAX(t.TER_NOMBRE), ''), '|',
                IFNULL(MAX(t.ter_bancaria), ''), '|',
                FORMAT(SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)) -
                       SUM(IF(d.det_tmov = 'R', d.det_valtot, 0)), 0, 'de_DE'), '|') AS reg_lin
    FROM nom_liqempl_det d
    LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl
   WHERE d.cab_id = p_cab
   GROUP BY d.det_nitempl
   ORDER BY d.det_nitempl;
END;
