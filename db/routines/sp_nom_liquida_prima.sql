-- The service bonus of a half-year (period 31: January to June, 32: July to
-- December) as a settlement of its own, like sp_nom_liquida: per employee of
-- the frequency, not on integral salary, in service in the half-year, one
-- line of concept 40 = (salary + transport aid where the salary is within
-- its limit) x days / 360, rounded to the peso, and the "T" line with the
-- days and the net. Never commits.
CREATE OR REPLACE PROCEDURE sp_nom_liquida_prima(IN p_empresa INT UNSIGNED, IN p_ano SMALLINT UNSIGNED,
                                                 IN p_frecuencia VARCHAR(10), IN p_periodo SMALLINT,
                                                 IN p_fecha VARCHAR(10))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_frec VARCHAR(10) DEFAULT TRIM(p_frecuencia);
  DECLARE v_ini, v_fin, v_pago, v_desde DATE;
  DECLARE v_smmlv, v_aux, v_aux_lim, v_base DECIMAL(16,4);
  DECLARE v_dias INT;
  DECLARE v_cab BIGINT UNSIGNED;
  DECLARE v_mensaje VARCHAR(300);

  SET v_pago = STR_TO_DATE(p_fecha, '%Y/%m/%d');
  IF v_pago IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La fecha de pago no es válida';
  END IF;
  IF v_frec NOT IN ('Mensual', 'Quincenal') OR p_periodo NOT IN (31, 32) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La frecuencia o el período a liquidar no es válido';
  END IF;
  SET v_ini = MAKEDATE(p_ano, 1) + INTERVAL IF(p_periodo = 31, 0, 6) MONTH,
      v_fin = LAST_DAY(v_ini + INTERVAL 5 MONTH);
  SELECT sal_minimo, aux_trans, aux_trans_lim INTO v_smmlv, v_aux, v_aux_lim
    FROM nom_fijos WHERE empresa = p_empresa AND ano = p_ano;
  -- No figure of another year stands in for a year without its own.
  IF v_smmlv IS NULL THEN
    SET v_mensaje = CONCAT('No hay datos oficiales de nómina del año ', p_ano,
                           '. Regístrelos en "Datos Oficiales Nómina" antes de liquidar.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END IF;
  IF v_aux_lim IS NULL THEN
    SET v_mensaje = CONCAT('Faltan en los datos oficiales de nómina de ', p_ano, ': Tope Auxilio de Transporte');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM nom_mae_conc WHERE empresa = p_empresa AND nconc_cod = 40)
     OR NOT EXISTS (SELECT 1 FROM nom_mae_conc WHERE empresa = p_empresa AND nconc_cod = 99) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Faltan los conceptos de nómina 40 y 99';
  END IF;

  INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, cab_fecha, crea_usuario, crea_fecha)
  VALUES (p_empresa, p_ano, v_frec, p_periodo, v_pago, LEFT(SUBSTRING_INDEX(USER(), '@', 1), 20), NOW());
  SET v_cab = LAST_INSERT_ID();

  FOR e IN (SELECT nit, val_sal, cod_suc, cod_cen, tip_contrato, fec_ini
              FROM nom_mae_empleados
             WHERE empresa = p_empresa AND per_pago = LEFT(v_frec, 1) AND estado <> 'R'
               AND tip_sal <> 'I' AND (fec_ini IS NULL OR fec_ini <= v_fin)
             ORDER BY nit) DO
    SET v_desde = GREATEST(v_ini, IFNULL(e.fec_ini, v_ini));
    SET v_dias = fn_nom_dias(v_desde, v_fin);
    SET v_base = e.val_sal + IF(e.val_sal <= v_aux_lim * v_smmlv, v_aux, 0);
    INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_fecingreso, det_tipocto, det_suc, det_cenc,
                                 det_basico, det_conc, det_tmov, det_fecini, det_fecfin, det_dias,
                                 det_can, det_valun, det_valtot)
    VALUES (v_cab, e.nit, e.fec_ini, e.tip_contrato, e.cod_suc, e.cod_cen, e.val_sal,
            40, 'S', v_desde, v_fin, v_dias, v_dias, ROUND(v_base, 2), ROUND(v_base * v_dias / 360, 0)),
           (v_cab, e.nit, e.fec_ini, e.tip_contrato, e.cod_suc, e.cod_cen, e.val_sal,
            99, 'T', v_desde, v_fin, v_dias, 0, 0, ROUND(v_base * v_dias / 360, 0));
  END FOR;
END;
