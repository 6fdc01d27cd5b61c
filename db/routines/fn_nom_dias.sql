-- Days from one date to another, both included, in months of 30 days: the
-- last day of a month counts as its 30th (February included), so a whole
-- month is 30 days and a second fortnight 15.
CREATE OR REPLACE FUNCTION fn_nom_dias(p_desde DATE, p_hasta DATE)
  RETURNS INT
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
RETURN IF(p_hasta < p_desde, 0,
          (YEAR(p_hasta) - YEAR(p_desde)) * 360 + (MONTH(p_hasta) - MONTH(p_desde)) * 30
          + IF(p_hasta = LAST_DAY(p_hasta), 30, LEAST(DAY(p_hasta), 30))
          - LEAST(DAY(p_desde), 30) + 1);
