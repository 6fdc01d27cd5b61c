-- The year whose tables a report reads: the start date's ('yyyy/mm/dd').
-- Either date that is no date is refused in words, before any table is
-- named after it.
CREATE OR REPLACE FUNCTION teskalf_anio_informe(p_fecini VARCHAR(10), p_fecfin VARCHAR(10))
RETURNS INT DETERMINISTIC NO SQL
  SQL SECURITY INVOKER
BEGIN
  IF teskalf_fecha(p_fecini, '%Y/%m/%d') IS NULL OR teskalf_fecha(p_fecfin, '%Y/%m/%d') IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha del informe no válida';
  END IF;
  RETURN YEAR(teskalf_fecha(p_fecini, '%Y/%m/%d'));
END;
