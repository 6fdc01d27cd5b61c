-- The value of a payroll parameter (ref_nom_parametros) in force on a date;
-- no row in force refuses, naming the parameter and the date.
CREATE OR REPLACE FUNCTION fn_nom_parametro(p_codigo VARCHAR(80), p_fecha DATE)
  RETURNS DECIMAL(16,4)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_valor DECIMAL(16,4) DEFAULT (SELECT valor FROM ref_nom_parametros
                                          WHERE codigo = p_codigo AND vigencia_desde <= p_fecha
                                            AND (vigencia_hasta IS NULL OR vigencia_hasta >= p_fecha));
  DECLARE v_mensaje VARCHAR(200);
  IF v_valor IS NULL THEN
    SET v_mensaje = CONCAT('No hay tarifa vigente de ', p_codigo, ' el ', DATE_FORMAT(p_fecha, '%Y/%m/%d'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_mensaje;
  END IF;
  RETURN v_valor;
END;
