-- The provisions and contributions of a settlement, summed by rate (company,
-- settlement id): |RESUMEN|rate|kind|base|value| in the order of the rates.
CREATE OR REPLACE PROCEDURE sp_reporte_nom_paraf1(IN p_empresa INT UNSIGNED,
                                                  IN p_cab BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT CONCAT('|RESUMEN|', a.appf_codigo, '|', MAX(a.appf_tnom), '|',
                FORMAT(SUM(a.appf_base), 0, 'de_DE'), '|', FORMAT(SUM(a.appf_valor), 0, 'de_DE'),
                '|') AS reg_lin
    FROM nom_liqempl_cab c
    JOIN nom_liqempl_appf a ON a.cab_id = c.cab_id
   WHERE c.empresa = p_empresa AND c.cab_id = p_cab
   GROUP BY a.appf_codigo
   ORDER BY MIN(a.appf_id);
END;
