-- The electronic payroll document of one month (p_periodo 1 to 12 of the
-- year p_ano): a header of nom_liqempl_cab of frequency 'Electronica' for the
-- month and, per employee and concept, one line adding up the month's
-- settlements: the monthly one of the period, the two fortnights of the month
-- (periods 2m-1 and 2m) and the service bonus paid in it (period 31 in June,
-- 32 in December); hours split by their clock time keep a line per kind of
-- part (its surcharges and percentage). Days, quantities and values are
-- summed; the employee's contract, branch, centre and salary are the latest
-- settlement's, and so is a line's unit value. The header is dated the latest payment date of the
-- month. A month without settlements is refused, naming it. The caller
-- (FRMSELFE) holds the month's lock row and refuses a month already
-- consolidated; never commits.
CREATE OR REPLACE PROCEDURE sp_nom_electronica(IN p_empresa INT UNSIGNED, IN p_ano SMALLINT UNSIGNED,
                                               IN p_periodo SMALLINT)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_fecha DATE;
  DECLARE v_cab BIGINT UNSIGNED;
  DECLARE v_mensaje VARCHAR(200);
  IF p_periodo IS NULL OR p_periodo NOT BETWEEN 1 AND 12 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El mes a consolidar no es válido';
  END IF;
  IF p_ano IS NULL OR p_ano NOT BETWEEN 1900 AND 2099 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El año a consolidar no es válido';
  END IF;
  SELECT MAX(c.cab_fecha) INTO v_fecha
    FROM nom_liqempl_cab c
   WHERE c.empresa = p_empresa AND c.cab_ano = p_ano
     AND ((TRIM(c.cab_frecuencia) = 'Mensual' AND c.cab_periodo = p_periodo)
          OR (TRIM(c.cab_frecuencia) = 'Quincenal' AND c.cab_periodo IN (2 * p_periodo - 1, 2 * p_periodo))
          OR (TRIM(c.cab_frecuencia) IN ('Mensual', 'Quincenal')
              AND c.cab_periodo = CASE p_periodo WHEN 6 THEN 31 WHEN 12 THEN 32 END));
  IF v_fecha IS NULL THEN
    SET v_mensaje = CONCAT('No hay liquidaciones de nómina de ',
                           ELT(p_periodo, 'Enero', 'Febrero', 'Marzo', 'Abril', 'Mayo', 'Junio',
                               'Julio', 'Agosto', 'Septiembre', 'Octubre', 'Noviembre', 'Diciembre'),
                           ' de ', p_ano, ' para consolidar');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END IF;
  INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, cab_fecha,
                               cab_electronica, crea_usuario, crea_fecha)
  VALUES (p_empresa, p_ano, 'Electronica', p_periodo, v_fecha, 0,
          LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', 1), 20), NOW());
  SET v_cab = LAST_INSERT_ID();
  INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_nitbenef, det_fecingreso, det_tipocto,
                               det_suc, det_cenc, det_basico, det_conc, det_tmov, det_fecini,
                               det_fecfin, det_dias, det_can, det_valun, det_valtot, det_recargo,
                               det_pctrec)
  SELECT v_cab, d.det_nitempl, MAX(d.det_nitbenef), u.det_fecingreso, u.det_tipocto, u.det_suc,
         u.det_cenc, u.det_basico, d.det_conc, d.det_tmov, MIN(d.det_fecini), MAX(d.det_fecfin),
         SUM(d.det_dias), SUM(d.det_can), MAX(d.det_valun), SUM(d.det_valtot), d.det_recargo,
         d.det_pctrec
    FROM nom_liqempl_cab c
    JOIN nom_liqempl_det d ON d.cab_id = c.cab_id
    -- the employee's latest line of the month: its contract, branch, centre, salary
    JOIN nom_liqempl_det u ON u.det_id = (
           SELECT MAX(x.det_id) FROM nom_liqempl_det x
             JOIN nom_liqempl_cab y ON y.cab_id = x.cab_id
            WHERE x.det_nitempl = d.det_nitempl AND y.empresa = p_empresa AND y.cab_ano = p_ano
              AND ((TRIM(y.cab_frecuencia) = 'Mensual' AND y.cab_periodo = p_periodo)
                   OR (TRIM(y.cab_frecuencia) = 'Quincenal'
                       AND y.cab_periodo IN (2 * p_periodo - 1, 2 * p_periodo))
                   OR (TRIM(y.cab_frecuencia) IN ('Mensual', 'Quincenal')
                       AND y.cab_periodo = CASE p_periodo WHEN 6 THEN 31 WHEN 12 THEN 32 END)))
   WHERE c.empresa = p_empresa AND c.cab_ano = p_ano
     AND ((TRIM(c.cab_frecuencia) = 'Mensual' AND c.cab_periodo = p_periodo)
          OR (TRIM(c.cab_frecuencia) = 'Quincenal' AND c.cab_periodo IN (2 * p_periodo - 1, 2 * p_periodo))
          OR (TRIM(c.cab_frecuencia) IN ('Mensual', 'Quincenal')
              AND c.cab_periodo = CASE p_periodo WHEN 6 THEN 31 WHEN 12 THEN 32 END))
   GROUP BY d.det_nitempl, d.det_conc, d.det_tmov, d.det_recargo, d.det_pctrec, u.det_fecingreso,
            u.det_tipocto, u.det_suc, u.det_cenc, u.det_basico
   ORDER BY d.det_nitempl, d.det_tmov = 'T', d.det_conc, d.det_pctrec;
END;
