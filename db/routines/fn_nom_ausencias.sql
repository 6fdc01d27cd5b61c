-- The days of a period an employee is away and not paid as worked: the
-- incapacity days inside it (months of 30 days, fn_nom_dias) and the working
-- days of vacation inside it (fn_nom_habiles). The settlement pays the basic
-- pay and the transport aid for the rest.
CREATE OR REPLACE FUNCTION fn_nom_ausencias(p_empresa INT UNSIGNED, p_nit BIGINT UNSIGNED,
                                            p_desde DATE, p_hasta DATE)
  RETURNS INT
  READS SQL DATA
  SQL SECURITY INVOKER
RETURN IFNULL((SELECT SUM(fn_nom_dias(GREATEST(inc_fecini, p_desde), LEAST(inc_fecfin, p_hasta)))
                 FROM nom_det_incap
                WHERE empresa = p_empresa AND inc_empleado = p_nit AND inc_fecini <= p_hasta
                  AND inc_fecfin >= p_desde), 0)
     + IFNULL((SELECT SUM(fn_nom_habiles(GREATEST(vac_fecini, p_desde), LEAST(vac_fecfin, p_hasta)))
                 FROM nom_det_vac
                WHERE empresa = p_empresa AND vac_empleado = p_nit AND vac_fecini <= p_hasta
                  AND vac_fecfin >= p_desde), 0);
