-- sp_presup_consulta(empresa, ano, cab_id, modo): the lines of one budget of
-- the company for the capture form (mode 'C'), in chart order (account code,
-- then cost centre), so that every account's majors come before it. The
-- account's name is the one of the year's chart, empty when the account is
-- not in it. Any other mode answers no rows.
CREATE OR REPLACE PROCEDURE sp_presup_consulta(IN p_empresa INT UNSIGNED, IN p_ano SMALLINT UNSIGNED,
                                               IN p_cab INT UNSIGNED, IN p_modo CHAR(1))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT d.id_det, d.lpresup_cta, d.lpresup_mskcta, IFNULL(p.puc_nom, '') AS puc_nom,
         d.lpresup_cen, d.lpresup_00, d.lpresup_01, d.lpresup_02, d.lpresup_03, d.lpresup_04,
         d.lpresup_05, d.lpresup_06, d.lpresup_07, d.lpresup_08, d.lpresup_09, d.lpresup_10,
         d.lpresup_11, d.lpresup_12, d.lpresup_nivel, d.lpresup_ma
    FROM presup_det d
    JOIN presup_cab c ON c.cab_id = d.cab_id AND c.empresa = p_empresa
    LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = p_ano AND p.puc_cod = d.lpresup_cta
   WHERE d.cab_id = p_cab AND p_modo = 'C'
   ORDER BY d.lpresup_cta, d.lpresup_cen;
END;
