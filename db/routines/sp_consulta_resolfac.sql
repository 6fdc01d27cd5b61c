-- Whether the numbering resolution of an invoice voucher type needs
-- attention: `valida_status` '1' with `valida_mensaje` when it has expired, is
-- used up, or is within 30 days or 100 numbers of its end; '0' otherwise and
-- for a type without a resolution. One row.
CREATE OR REPLACE PROCEDURE sp_consulta_resolfac(IN p_empresa INT UNSIGNED,
                                                 IN p_comprobante VARCHAR(5))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_res VARCHAR(30) DEFAULT '';
  DECLARE v_ven INT UNSIGNED DEFAULT 0;
  DECLARE v_fin BIGINT UNSIGNED DEFAULT 0;
  DECLARE v_prox BIGINT UNSIGNED DEFAULT 0;
  DECLARE v_hoy INT UNSIGNED DEFAULT CAST(DATE_FORMAT(CURDATE(), '%Y%m%d') AS UNSIGNED);
  DECLARE v_vence DATE DEFAULT NULL;
  DECLARE v_status CHAR(1) DEFAULT '0';
  DECLARE v_mensaje VARCHAR(256) DEFAULT '';
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;

  SELECT com_fac_res, com_fac_ven, com_fac_fin, com_prox
    INTO v_res, v_ven, v_fin, v_prox
    FROM mae_comprobantes WHERE empresa = p_empresa AND com_cod = RTRIM(p_comprobante)
    LIMIT 1;
  SET v_vence = STR_TO_DATE(v_ven, '%Y%m%d');
  IF TRIM(IFNULL(v_res, '')) <> '' THEN
    IF v_vence IS NOT NULL AND v_ven < v_hoy THEN
      SET v_status = '1', v_mensaje = CONCAT('La resolución de numeración ', TRIM(v_res),
                                             ' venció el ', DATE_FORMAT(v_vence, '%Y/%m/%d'),
                                             '. Solicite una nueva resolución a la DIAN.');
    ELSEIF v_fin > 0 AND v_prox > v_fin THEN
      SET v_status = '1', v_mensaje = CONCAT('La resolución de numeración ', TRIM(v_res),
                                             ' agotó su rango hasta el número ', v_fin, '.');
    ELSEIF v_vence IS NOT NULL AND v_vence <= CURDATE() + INTERVAL 30 DAY THEN
      SET v_status = '1', v_mensaje = CONCAT('La resolución de numeración ', TRIM(v_res),
                                             ' vence el ', DATE_FORMAT(v_vence, '%Y/%m/%d'), '.');
    ELSEIF v_fin > 0 AND v_fin - v_prox < 100 THEN
      SET v_status = '1', v_mensaje = CONCAT('La resolución de numeración ', TRIM(v_res),
                                             ' tiene ', v_fin - v_prox + 1,
                                             ' números disponibles.');
    END IF;
  END IF;
  SELECT v_status AS valida_status, v_mensaje AS valida_mensaje;
END;
