-- The value of a working-day parameter (ref_nom_jornada: the surcharges, the
-- night's start and end) in force on a date, as stored; no row in force
-- refuses, naming the parameter and the date.
CREATE OR REPLACE FUNCTION fn_nom_jornada(p_parametro VARCHAR(80), p_fecha DATE)
  RETURNS VARCHAR(40)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_valor VARCHAR(40) DEFAULT (SELECT valor FROM ref_nom_jornada
                                        WHERE parametro = p_parametro AND vigencia_desde <= p_fecha
                                          AND (vigencia_hasta IS NULL OR vigencia_hasta >= p_fecha)
                                        ORDER BY vigencia_desde DESC LIMIT 1);
  DECLARE v_mensaje VARCHAR(200);
  IF v_valor IS NULL THEN
    SET v_mensaje = CONCAT('No hay tarifa vigente de ', p_parametro, ' el ', DATE_FORMAT(p_fecha, '%Y/%m/%d'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END IF;
  RETURN v_valor;
END;
