-- The name of a third party by its tax id; NULL when there is none.
CREATE OR REPLACE FUNCTION teskalfnomter(p_nit BIGINT UNSIGNED)
RETURNS VARCHAR(100) READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  RETURN (SELECT TER_NOMBRE FROM mae_terceros WHERE TER_NIT = p_nit LIMIT 1);
END;
