-- The payroll sheet of a settlement (company, settlement id, cost centre or
-- '' for all): |LIQUIDACION|id|frequency|period|year|date|, then one
-- |DETALLE|id|name|centre|days|earnings|deductions|net| per employee, in the
-- order of the employees. A settlement of another company gives no rows.
CREATE OR REPLACE PROCEDURE sp_reporte_nom_planilla(IN p_empresa INT UNSIGNED,
                                                    IN p_cab BIGINT UNSIGNED,
                                                    IN p_cenc VARCHAR(5))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT x.nom_lin FROM (
    SELECT 0 AS orden, 0 AS nit,
           CONCAT('|LIQUIDACION|', c.cab_id, '|', c.cab_frecuencia, '|', c.cab_periodo, '|',
                  c.cab_ano, '|', DATE_FORMAT(c.cab_fecha, '%Y/%m/%d'), '|') AS nom_lin
      FROM nom_liqempl_cab c WHERE c.empresa = p_empresa AND c.cab_id = p_cab
    UNION ALL
    SELECT 1, d.det_nitempl,
           CONCAT('|DETALLE|', d.det_nitempl, '|', IFNULL(MAX(t.TER_NOMBRE), ''), '|',
                  MIN(d.det_cenc), '|', IFNULL(MAX(IF(d.det_tmov = 'S', d.det_dias, NULL)), 0), '|',
                  FORMAT(SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)), 0, 'de_DE'), '|',
                  FORMAT(SUM(IF(d.det_tmov = 'R', d.det_valtot, 0)), 0, 'de_DE'), '|',
                  FORMAT(SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)) -
                         SUM(IF(d.det_tmov = 'R', d.det_valtot, 0)), 0, 'de_DE'), '|')
      FROM nom_liqempl_cab c
      JOIN nom_liqempl_det d ON d.cab_id = c.cab_id
      LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl
     WHERE c.empresa = p_empresa AND c.cab_id = p_cab AND (p_cenc = '' OR d.det_cenc = p_cenc)
     GROUP BY d.det_nitempl
  ) x ORDER BY x.orden, x.nit;
END;
