-- Stores one novelty of a period. Mode "C": the batch header of the company,
-- year, frequency ("Quincenal" or "Mensual"; the header keeps its letter)
-- and period, or the one that period has already, so two users starting one
-- period share it. Mode "D": the line under the header p_nov_id, new with
-- line id 0, rewritten otherwise. Mode "P" (loans and savings) writes
-- nothing more: the instalments are the line's. Answers one row, Ultimo_Reg,
-- the id of the header or line. Refuses, naming it, what does not fit;
-- never commits (the novelty forms' unit of work does).
CREATE OR REPLACE PROCEDURE sp_nom_grabanovedades(
    IN p_empresa INT UNSIGNED, IN p_ano SMALLINT UNSIGNED, IN p_frecuencia VARCHAR(10),
    IN p_periodo SMALLINT, IN p_nov_id INT UNSIGNED, IN p_empl BIGINT UNSIGNED,
    IN p_conc INT UNSIGNED, IN p_fecini VARCHAR(10), IN p_fecfin VARCHAR(10),
    IN p_cuotas DECIMAL(12,2), IN p_benef BIGINT UNSIGNED, IN p_valor DECIMAL(14,2),
    IN p_dnov_id INT UNSIGNED, IN p_modo CHAR(1))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_frec VARCHAR(10) DEFAULT TRIM(p_frecuencia);
  DECLARE v_ini, v_fin DATE;
  DECLARE v_mensaje VARCHAR(300);
  IF p_modo = 'C' THEN
    IF NOT ((v_frec = 'Mensual' AND p_periodo BETWEEN 1 AND 12)
            OR (v_frec = 'Quincenal' AND p_periodo BETWEEN 1 AND 24)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La frecuencia o el período de la novedad no es válido';
    END IF;
    IF p_ano NOT BETWEEN 1900 AND 2099 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El año debe tener cuatro dígitos, de 1900 a 2099';
    END IF;
    INSERT INTO nom_cab_nov (empresa, nov_ano, nov_frecuencia, nov_periodo)
    VALUES (p_empresa, p_ano, LEFT(v_frec, 1), p_periodo)
    ON DUPLICATE KEY UPDATE nov_id = LAST_INSERT_ID(nov_id);
    SELECT LAST_INSERT_ID() AS Ultimo_Reg;
  ELSEIF p_modo IN ('D', 'P') THEN
    IF NOT EXISTS (SELECT 1 FROM nom_cab_nov WHERE nov_id = p_nov_id AND empresa = p_empresa) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El lote de novedades no existe en la empresa';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM nom_mae_empleados WHERE empresa = p_empresa AND nit = p_empl) THEN
      SET v_mensaje = CONCAT('El empleado ', p_empl, ' no es de la empresa');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM nom_mae_conc WHERE empresa = p_empresa AND nconc_cod = p_conc) THEN
      SET v_mensaje = CONCAT('El concepto de nómina ', p_conc, ' no existe');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
    END IF;
    -- The cells' dates come as typed: the strict server's refusal of what
    -- is no date ("2024/02/30", "15/01/2024") leaves the date null, and the
    -- message below names the column instead.
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1292, 1411 SET v_ini = NULL;
      SET v_ini = IF(TRIM(p_fecini) = '', NULL, STR_TO_DATE(TRIM(p_fecini), '%Y/%m/%d'));
    END;
    IF TRIM(p_fecini) <> '' AND v_ini IS NULL THEN
      SET v_mensaje = CONCAT('Fecha Nov.: ', p_fecini, ' no es una fecha (AAAA/MM/DD)');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
    END IF;
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1292, 1411 SET v_fin = NULL;
      SET v_fin = IF(TRIM(p_fecfin) = '', NULL, STR_TO_DATE(TRIM(p_fecfin), '%Y/%m/%d'));
    END;
    IF TRIM(p_fecfin) <> '' AND v_fin IS NULL THEN
      SET v_mensaje = CONCAT('Fecha Fin: ', p_fecfin, ' no es una fecha (AAAA/MM/DD)');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
    END IF;
    IF p_modo = 'P' THEN
      SELECT p_dnov_id AS Ultimo_Reg;
    ELSEIF p_dnov_id = 0 THEN
      INSERT INTO nom_det_nov (nov_id, dnov_empl, dnov_conc, dnov_fecini, dnov_cuotas, dnov_fecfin,
                               dnov_valor, dnov_benef)
      VALUES (p_nov_id, p_empl, p_conc, v_ini, p_cuotas, v_fin, p_valor, p_benef);
      SELECT LAST_INSERT_ID() AS Ultimo_Reg;
    ELSE
      -- A line deleted by another user meanwhile is not written again.
      IF NOT EXISTS (SELECT 1 FROM nom_det_nov WHERE dnov_id = p_dnov_id AND nov_id = p_nov_id FOR UPDATE) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La novedad ya no existe: otro usuario la borró';
      END IF;
      UPDATE nom_det_nov
         SET dnov_empl = p_empl, dnov_conc = p_conc, dnov_fecini = v_ini, dnov_cuotas = p_cuotas,
             dnov_fecfin = v_fin, dnov_valor = p_valor, dnov_benef = p_benef
       WHERE dnov_id = p_dnov_id;
      SELECT p_dnov_id AS Ultimo_Reg;
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Modo de grabación de la novedad no válido';
  END IF;
END;
