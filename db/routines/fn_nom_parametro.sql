-- The value of a payroll parameter (ref_nom_parametros) in force on a date;
-- NULL when no row is in force, which its callers refuse naming the code.
CREATE OR REPLACE FUNCTION fn_nom_parametro(p_codigo VARCHAR(80), p_fecha DATE)
  RETURNS DECIMAL(16,4)
  READS SQL DATA
  SQL SECURITY INVOKER
RETURN (SELECT valor FROM ref_nom_parametros WHERE codigo = p_codigo AND vigencia_desde <= p_fecha
           AND (vigencia_hasta IS NULL OR vigencia_hasta >= p_fecha));
