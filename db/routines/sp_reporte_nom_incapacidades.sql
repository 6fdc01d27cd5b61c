-- The company's incapacities: the novelties of concepts of the kinds INCAG,
-- INCAL and INCAM, by employee and date:
-- |INCAPACIDAD|id|name|year|frequency|period|concept name|from|to|value|.
CREATE OR REPLACE PROCEDURE sp_reporte_nom_incapacidades(IN p_empresa INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT CONCAT('|INCAPACIDAD|', d.dnov_empl, '|', IFNULL(t.TER_NOMBRE, ''), '|', c.nov_ano, '|',
                c.nov_frecuencia, '|', c.nov_periodo, '|', n.nconc_nom, '|',
                IFNULL(DATE_FORMAT(d.dnov_fecini, '%Y/%m/%d'), ''), '|',
                IFNULL(DATE_FORMAT(d.dnov_fecfin, '%Y/%m/%d'), ''), '|',
                FORMAT(d.dnov_valor, 0, 'de_DE'), '|') AS nom_lin
    FROM nom_cab_nov c
    JOIN nom_det_nov d ON d.nov_id = c.nov_id
    JOIN nom_mae_conc n ON n.empresa = c.empresa AND n.nconc_cod = d.dnov_conc
    LEFT JOIN mae_terceros t ON t.TER_NIT = d.dnov_empl
   WHERE c.empresa = p_empresa AND n.nconc_tnom IN ('INCAG', 'INCAL', 'INCAM')
   ORDER BY d.dnov_empl, d.dnov_fecini, d.dnov_id;
END;
