-- The stock of one product at a date (p_fecha yyyy/mm/dd) in each warehouse
-- where it is not zero, or in the warehouse p_bodega alone when it is not 0:
-- `det_bod`, the warehouse's `nombre` and `saldo`, by warehouse code. Counted
-- as sp_seekform_productos2023 counts it; a year without movement tables
-- gives no rows.
CREATE OR REPLACE PROCEDURE sp_consulta_invsaldo(
    IN p_empresa INT UNSIGNED, IN p_fecha VARCHAR(10), IN p_bodega BIGINT UNSIGNED,
    IN p_producto VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_fecha DATE DEFAULT teskalf_fecha(p_fecha, '%Y/%m/%d');
  -- A year without its movement tables answers no rows: the statement is
  -- prepared on them, and a table the server lacks ends the call there with
  -- the empty answer (1146, or 1142 to a session, which is not told whether a
  -- table it may not read exists: as the catalogue, asked before, showed it
  -- none). Asking the catalogue first cost more than a quiet product's stock.
  DECLARE EXIT HANDLER FOR 1142, 1146
    SELECT 0 AS det_bod, '' AS nombre, 0 AS saldo FROM DUAL WHERE FALSE;

  IF v_fecha IS NULL OR YEAR(v_fecha) < 1900 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de saldo no válida';
  END IF;
  -- The kept stock by month (movinv_salmes_YYYY) and of the date's month
  -- only its fewer days' lines: the months before it and the month's lines
  -- up to the date, or the months up to it less its lines after the date.
  -- A busy product reads a dozen kept rows a warehouse and half a month's
  -- lines at most, not every line of its year.
  SET @ci_sql = REPLACE(
    'SELECT m.det_bod, IFNULL(b.nombre, '''') AS nombre, m.saldo
       FROM (SELECT x.det_bod, SUM(x.cantidad) AS saldo
               FROM (SELECT t.det_bod, t.cantidad
                       FROM movinv_salmes_YYYY t
                       JOIN mae_comprobantes k ON k.empresa = t.empresa AND k.com_cod = t.cab_tip
                      WHERE t.empresa = ? AND t.det_cod = ? AND t.periodo < ?
                        AND (? = 0 OR t.det_bod = ?)
                        AND (k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1)
                     UNION ALL
                     SELECT d.det_bod, ? * d.det_cantidad
                       FROM movinv_det_YYYY d
                       JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id
                       JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = c.cab_tip
                      WHERE c.empresa = ? AND c.cab_fec BETWEEN CAST(? AS DATE) AND CAST(? AS DATE)
                        AND d.det_cod = ? AND (? = 0 OR d.det_bod = ?)
                        AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'')
                        AND d.det_de_remision = 0
                        AND (k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1)) x
              GROUP BY x.det_bod) m
       LEFT JOIN mae_bodegas b ON b.empresa = ? AND b.cod = m.det_bod
      WHERE m.saldo <> 0
      ORDER BY m.det_bod', 'YYYY', YEAR(v_fecha));
  SET @ci_empresa = p_empresa, @ci_producto = p_producto,
      @ci_bodega = IFNULL(p_bodega, 0);
  IF DAY(v_fecha) <= DAY(LAST_DAY(v_fecha)) - DAY(v_fecha) THEN
    SET @ci_periodo = EXTRACT(YEAR_MONTH FROM v_fecha), @ci_signo = 1,
        @ci_desde = v_fecha - INTERVAL (DAY(v_fecha) - 1) DAY, @ci_hasta = v_fecha;
  ELSE
    SET @ci_periodo = EXTRACT(YEAR_MONTH FROM v_fecha) + 1, @ci_signo = -1,
        @ci_desde = v_fecha + INTERVAL 1 DAY, @ci_hasta = LAST_DAY(v_fecha);
  END IF;
  PREPARE ci FROM @ci_sql;
  EXECUTE ci USING @ci_empresa, @ci_producto, @ci_periodo, @ci_bodega, @ci_bodega, @ci_signo,
                   @ci_empresa, @ci_desde, @ci_hasta, @ci_producto, @ci_bodega, @ci_bodega,
                   @ci_empresa;
  DEALLOCATE PREPARE ci;
END;
