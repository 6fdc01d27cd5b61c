-- The message that names the UVT to load when a withholding concept's minimum
-- base on a date cannot be worked out for want of that year's UVT: the sales
-- totals refuse with it, the purchase tells it.
CREATE OR REPLACE FUNCTION teskalfmensajeuvt(p_fecha DATE, p_concepto VARCHAR(60))
  RETURNS VARCHAR(400)
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
RETURN CONCAT('No está cargada la UVT de ', YEAR(p_fecha), ': la retención de "', p_concepto,
              '" del ', DATE_FORMAT(p_fecha, '%Y/%m/%d'),
              ' se calcula sobre una base mínima en UVT. Cargue el valor oficial',
              ' de la UVT de ', YEAR(p_fecha), ' (resolución de la DIAN) en las tablas de referencia');
