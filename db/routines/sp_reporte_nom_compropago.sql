-- The payslips of a settlement (company, settlement id, cost centre or '' for
-- all, employee id or 0 for all), ordered by employee, then line: per
-- employee |EMPLEADO|id|name|branch|centre|period|date|, each line
-- |CONCEPTO|code|name|kind|days|quantity|value| (S earnings, R deductions)
-- and |TOTAL|earnings|deductions|net|. Besides nom_lin, each row carries the
-- employee (det_nitempl, det_nomempl) and the address the payslip is mailed
-- to (TER_EMAIL). A settlement of another company gives no rows.
CREATE OR REPLACE PROCEDURE sp_reporte_nom_compropago(IN p_empresa INT UNSIGNED,
                                                      IN p_cab BIGINT UNSIGNED,
                                                      IN p_cenc VARCHAR(5),
                                                      IN p_empleado BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT x.det_nitempl, x.det_nomempl, x.TER_EMAIL, x.nom_lin FROM (
    SELECT d.det_nitempl, IFNULL(MAX(t.TER_NOMBRE), '') AS det_nomempl,
           IFNULL(MAX(t.TER_EMAIL), '') AS TER_EMAIL, 0 AS orden, 0 AS linea,
           CONCAT('|EMPLEADO|', d.det_nitempl, '|', IFNULL(MAX(t.TER_NOMBRE), ''), '|',
                  MIN(d.det_suc), '|', MIN(d.det_cenc), '|', c.cab_frecuencia, ' ', c.cab_periodo,
                  '/', c.cab_ano, '|', DATE_FORMAT(c.cab_fecha, '%Y/%m/%d'), '|') AS nom_lin
      FROM nom_liqempl_cab c
      JOIN nom_liqempl_det d ON d.cab_id = c.cab_id
      LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl
     WHERE c.empresa = p_empresa AND c.cab_id = p_cab AND (p_cenc = '' OR d.det_cenc = p_cenc)
       AND (p_empleado = 0 OR d.det_nitempl = p_empleado)
     GROUP BY d.det_nitempl
    UNION ALL
    SELECT d.det_nitempl, IFNULL(t.TER_NOMBRE, ''), IFNULL(t.TER_EMAIL, ''), 1, d.det_id,
           CONCAT('|CONCEPTO|', d.det_conc, '|', IFNULL(n.nconc_nom, ''), '|', d.det_tmov, '|',
                  d.det_dias, '|', FORMAT(d.det_can, 2, 'de_DE'), '|',
                  FORMAT(d.det_valtot, 0, 'de_DE'), '|')
      FROM nom_liqempl_cab c
      JOIN nom_liqempl_det d ON d.cab_id = c.cab_id
      LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl
      LEFT JOIN nom_mae_conc n ON n.empresa = c.empresa AND n.nconc_cod = d.det_conc
     WHERE c.empresa = p_empresa AND c.cab_id = p_cab AND (p_cenc = '' OR d.det_cenc = p_cenc)
       AND (p_empleado = 0 OR d.det_nitempl = p_empleado) AND d.det_tmov IN ('S', 'R')
    UNION ALL
    SELECT d.det_nitempl, IFNULL(MAX(t.TER_NOMBRE), ''), IFNULL(MAX(t.TER_EMAIL), ''), 2, 0,
           CONCAT('|TOTAL|', FORMAT(SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)), 0, 'de_DE'), '|',
                  FORMAT(SUM(IF(d.det_tmov = 'R', d.det_valtot, 0)), 0, 'de_DE'), '|',
                  FORMAT(SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)) -
                         SUM(IF(d.det_tmov = 'R', d.det_valtot, 0)), 0, 'de_DE'), '|')
      FROM nom_liqempl_cab c
      JOIN nom_liqempl_det d ON d.cab_id = c.cab_id
      LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl
     WHERE c.empresa = p_empresa AND c.cab_id = p_cab AND (p_cenc = '' OR d.det_cenc = p_cenc)
       AND (p_empleado = 0 OR d.det_nitempl = p_empleado)
     GROUP BY d.det_nitempl
  ) x ORDER BY x.det_nitempl, x.orden, x.linea;
END;
