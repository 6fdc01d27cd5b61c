-- The provisions and contributions of a settlement by employee and rate
-- (company, settlement id): |DETALLE|id|name|rate|base|rate %|value|.
CREATE OR REPLACE PROCEDURE sp_reporte_nom_paraf2(IN p_empresa INT UNSIGNED,
                                                  IN p_cab BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT CONCAT('|DETALLE|', a.appf_nitempl, '|', IFNULL(t.TER_NOMBRE, ''), '|', a.appf_codigo,
                '|', FORMAT(a.appf_base, 0, 'de_DE'), '|', FORMAT(a.appf_tarifa, 3, 'de_DE'), '|',
                FORMAT(a.appf_valor, 0, 'de_DE'), '|') AS reg_lin
    FROM nom_liqempl_cab c
    JOIN nom_liqempl_appf a ON a.cab_id = c.cab_id
    LEFT JOIN mae_terceros t ON t.TER_NIT = a.appf_nitempl
   WHERE c.empresa = p_empresa AND c.cab_id = p_cab
   ORDER BY a.appf_nitempl, a.appf_id;
END;
