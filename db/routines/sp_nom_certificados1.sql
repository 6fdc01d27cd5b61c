-- The yearly income and withholding certificate (company, year, employee id
-- or 0 for every employee): per employee |CERTIFICADO|year|id|name| and
-- |INGRESOS|earnings|deductions|net| of the settlements dated in the year.
CREATE OR REPLACE PROCEDURE sp_nom_certificados1(IN p_empresa INT UNSIGNED,
                                                 IN p_ano SMALLINT UNSIGNED,
                                                 IN p_nit BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT x.nom_lin FROM (
    SELECT d.det_nitempl AS nit, 0 AS orden,
           CONCAT('|CERTIFICADO|', p_ano, '|', d.det_nitempl, '|', IFNULL(MAX(t.TER_NOMBRE), ''),
                  '|') AS nom_lin
      FROM nom_liqempl_cab c
      JOIN nom_liqempl_det d ON d.cab_id = c.cab_id
      LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl
     WHERE c.empresa = p_empresa AND YEAR(c.cab_fecha) = p_ano AND c.cab_frecuencia <> 'Electronica'
       AND (p_nit = 0 OR d.det_nitempl = p_nit)
     GROUP BY d.det_nitempl
    UNION ALL
    SELECT d.det_nitempl, 1,
           CONCAT('|INGRESOS|', FORMAT(SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)), 0, 'de_DE'), '|',
                  FORMAT(SUM(IF(d.det_tmov = 'R', d.det_valtot, 0)), 0, 'de_DE'), '|',
                  FORMAT(SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)) -
                         SUM(IF(d.det_tmov = 'R', d.det_valtot, 0)), 0, 'de_DE'), '|')
      FROM nom_liqempl_cab c
      JOIN nom_liqempl_det d ON d.cab_id = c.cab_id
     WHERE c.empresa = p_empresa AND YEAR(c.cab_fecha) = p_ano AND c.cab_frecuencia <> 'Electronica'
       AND (p_nit = 0 OR d.det_nitempl = p_nit)
     GROUP BY d.det_nitempl
  ) x ORDER BY x.nit, x.orden;
END;
