-- The detail by concept of a settlement (company, settlement id): per
-- concept |CONCEPTO|code|name|kind|total|, then |DETALLE|id|name|value| per
-- employee with a line of it. A settlement of another company gives no rows.
CREATE OR REPLACE PROCEDURE sp_reporte_nom_liqconcdet(IN p_empresa INT UNSIGNED,
                                                      IN p_cab BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT x.nom_lin FROM (
    SELECT d.det_conc AS conc, 0 AS orden, 0 AS nit,
           CONCAT('|CONCEPTO|', d.det_conc, '|', IFNULL(MAX(n.nconc_nom), ''), '|',
                  IFNULL(MAX(d.det_tmov), 'T'), '|', FORMAT(SUM(d.det_valtot), 0, 'de_DE'), '|')
             AS nom_lin
      FROM nom_liqempl_cab c
      JOIN nom_liqempl_det d ON d.cab_id = c.cab_id
      LEFT JOIN nom_mae_conc n ON n.empresa = c.empresa AND n.nconc_cod = d.det_conc
     WHERE c.empresa = p_empresa AND c.cab_id = p_cab
     GROUP BY d.det_conc
    UNION ALL
    SELECT d.det_conc, 1, d.det_nitempl,
           CONCAT('|DETALLE|', d.det_nitempl, '|', IFNULL(MAX(t.TER_NOMBRE), ''), '|',
                  FORMAT(SUM(d.det_valtot), 0, 'de_DE'), '|')
      FROM nom_liqempl_cab c
      JOIN nom_liqempl_det d ON d.cab_id = c.cab_id
      LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl
     WHERE c.empresa = p_empresa AND c.cab_id = p_cab
     GROUP BY d.det_conc, d.det_nitempl
  ) x ORDER BY x.conc, x.orden, x.nit;
END;
