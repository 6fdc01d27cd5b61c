-- The company's employees (company, filter: 'Activos' for those not retired,
-- whose state does not begin with R, '' for all), by name:
-- |EMPLEADO|id|name|state|centre|salary|.
CREATE OR REPLACE PROCEDURE sp_reporte_nom_listaempl1(IN p_empresa INT UNSIGNED,
                                                      IN p_filtro VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT CONCAT('|EMPLEADO|', e.nit, '|', IFNULL(t.TER_NOMBRE, ''), '|', e.estado, '|',
                e.cod_cen, '|', FORMAT(e.val_sal, 0, 'de_DE'), '|') AS registro
    FROM nom_mae_empleados e
    LEFT JOIN mae_terceros t ON t.TER_NIT = e.nit
   WHERE e.empresa = p_empresa AND (p_filtro = '' OR e.estado NOT LIKE 'R%')
   ORDER BY t.TER_NOMBRE, e.nit;
END;
