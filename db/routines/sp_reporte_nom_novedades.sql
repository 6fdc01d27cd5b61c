-- The novelties of a period (company, year, frequency letter, period, 0 for
-- every period of the year and frequency), ordered by period, employee and
-- line: |NOVEDAD|period|id|name|concept|concept name|from|to|instalments|value|.
CREATE OR REPLACE PROCEDURE sp_reporte_nom_novedades(IN p_empresa INT UNSIGNED,
                                                     IN p_ano SMALLINT UNSIGNED,
                                                     IN p_frecuencia VARCHAR(1),
                                                     IN p_periodo TINYINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT CONCAT('|NOVEDAD|', c.nov_periodo, '|', d.dnov_empl, '|', IFNULL(t.TER_NOMBRE, ''), '|',
                d.dnov_conc, '|', IFNULL(n.nconc_nom, ''), '|',
                IFNULL(DATE_FORMAT(d.dnov_fecini, '%Y/%m/%d'), ''), '|',
                IFNULL(DATE_FORMAT(d.dnov_fecfin, '%Y/%m/%d'), ''), '|', d.dnov_cuotas, '|',
                FORMAT(d.dnov_valor, 0, 'de_DE'), '|') AS nom_lin
    FROM nom_cab_nov c
    JOIN nom_det_nov d ON d.nov_id = c.nov_id
    LEFT JOIN mae_terceros t ON t.TER_NIT = d.dnov_empl
    LEFT JOIN nom_mae_conc n ON n.empresa = c.empresa AND n.nconc_cod = d.dnov_conc
   WHERE c.empresa = p_empresa AND c.nov_ano = p_ano AND c.nov_frecuencia = p_frecuencia
     AND (p_periodo = 0 OR c.nov_periodo = p_periodo)
   ORDER BY c.nov_periodo, d.dnov_empl, d.dnov_id;
END;
