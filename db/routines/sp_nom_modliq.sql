-- One employee's payslip of a settlement of the company, as the payslip
-- editor shows it: 'dev' the earnings lines and the total line ('T', or no
-- kind), 'ded' the deductions, each line with the employee's name and its
-- concept's kind, in the order they were written.
CREATE OR REPLACE PROCEDURE sp_nom_modliq(IN p_empresa INT UNSIGNED, IN p_empleado BIGINT UNSIGNED,
                                          IN p_tipo VARCHAR(3), IN p_cab BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT d.cab_id, d.det_id, d.det_nitempl, IFNULL(t.TER_NOMBRE, '') AS TER_NOMBRE,
         d.det_nitbenef, DATE_FORMAT(d.det_fecingreso, '%Y/%m/%d') AS det_fecingreso,
         d.det_tipocto, d.det_suc, d.det_cenc, d.det_basico, d.det_conc,
         IFNULL(c.nconc_tnom, '') AS nconc_tnom, IFNULL(d.det_tmov, 'T') AS det_tmov,
         DATE_FORMAT(d.det_fecini, '%Y/%m/%d') AS det_fecini,
         DATE_FORMAT(d.det_fecfin, '%Y/%m/%d') AS det_fecfin,
         d.det_dias, d.det_can, d.det_valun, d.det_valtot
    FROM nom_liqempl_det d
    JOIN nom_liqempl_cab k ON k.cab_id = d.cab_id AND k.empresa = p_empresa
    LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl
    LEFT JOIN nom_mae_conc c ON c.empresa = p_empresa AND c.nconc_cod = d.det_conc
   WHERE d.cab_id = p_cab AND d.det_nitempl = p_empleado
     AND IF(p_tipo = 'ded', d.det_tmov = 'R', IFNULL(d.det_tmov, 'T') IN ('S', 'T'))
   ORDER BY d.det_id;
END;
