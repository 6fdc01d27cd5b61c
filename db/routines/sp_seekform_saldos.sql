-- The stock at the date p_fecha (yyyy/mm/dd) of the products whose codes
-- p_codigos lists (a JSON array of texts), as sp_seekform_productos2023 counts
-- it: one row per product with stock in some warehouse, its code as given in
-- `det_cod`, its total in `saldo`
-- and, in `salbod`, each warehouse whose stock is not zero, by code
-- ("1: 12.00 | 3: 5.50"), however many there are. The search form asks it for the rows it shows, so a
-- search of many products reads the movements of a screenful at a time. A year
-- without movement tables answers no rows.
CREATE OR REPLACE PROCEDURE sp_seekform_saldos(
    IN p_empresa INT UNSIGNED, IN p_fecha VARCHAR(10), IN p_codigos LONGTEXT)
SQL SECURITY INVOKER
BEGIN
  DECLARE v_fecha DATE DEFAULT teskalf_fecha(p_fecha, '%Y/%m/%d');
  -- A year without its movement tables answers no rows: the statement runs on
  -- them, and a table the server lacks ends the call there with no answer
  -- (1146, or 1142 to a session, which is not told whether a table it may not
  -- read exists: as the catalogue, asked before, showed it none). Asking the
  -- catalogue first cost a screen's call more than its kept stock.
  DECLARE EXIT HANDLER FOR 1142, 1146 BEGIN END;
  IF v_fecha IS NULL OR YEAR(v_fecha) < 1900 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de saldo no válida';
  END IF;
  SET @sk_codigos = p_codigos, @sk_empresa = p_empresa;
  -- The stock kept by month (movinv_salmes_YYYY) and of the date's month
  -- only the lines of its fewer days: the months before it and the month's
  -- lines up to the date, or the months up to it less its lines after the
  -- date, as sp_consulta_invsaldo reads one product's. The lines carry no
  -- date: those days' lines of the products asked are reached through the
  -- days' headers or through the products' lines of the year, whichever
  -- the server finds fewer (the codes as a subquery leave it the choice).
  IF DAY(v_fecha) <= DAY(LAST_DAY(v_fecha)) - DAY(v_fecha) THEN
    SET @sk_periodo = EXTRACT(YEAR_MONTH FROM v_fecha), @sk_signo = 1,
        @sk_desde = v_fecha - INTERVAL (DAY(v_fecha) - 1) DAY, @sk_hasta = v_fecha;
  ELSE
    SET @sk_periodo = EXTRACT(YEAR_MONTH FROM v_fecha) + 1, @sk_signo = -1,
        @sk_desde = v_fecha + INTERVAL 1 DAY, @sk_hasta = LAST_DAY(v_fecha);
  END IF;
  -- The text by warehouse is put together row by row, each warehouse's
  -- entry added to the ones before it, so no list limit of the server cuts
  -- it.
  EXECUTE IMMEDIATE REPLACE(
    'WITH RECURSIVE s AS (
       SELECT x.cod, x.det_bod, SUM(x.cantidad) AS saldo,
              ROW_NUMBER() OVER (PARTITION BY x.cod ORDER BY x.det_bod) AS n,
              COUNT(*) OVER (PARTITION BY x.cod) AS bodegas
         FROM (SELECT p.cod, t.det_bod, t.cantidad
                 FROM JSON_TABLE(?, ''$[*]'' COLUMNS (cod VARCHAR(20) PATH ''$'')) p
                 STRAIGHT_JOIN movinv_salmes_YYYY t
                   ON t.empresa = ? AND t.det_cod = p.cod AND t.periodo < ?
                 JOIN mae_comprobantes k ON k.empresa = t.empresa AND k.com_cod = t.cab_tip
                WHERE (k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1)
               UNION ALL
               SELECT p.cod, l.det_bod, ? * l.cantidad
                 FROM JSON_TABLE(?, ''$[*]'' COLUMNS (cod VARCHAR(20) PATH ''$'')) p
                 JOIN (SELECT d.det_cod, d.det_bod, SUM(d.det_cantidad) AS cantidad
                         FROM movinv_det_YYYY d
                         JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id
                         JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = c.cab_tip
                        WHERE d.det_cod IN (SELECT cod FROM JSON_TABLE(?, ''$[*]''
                                              COLUMNS (cod VARCHAR(20) PATH ''$'')) q)
                          AND c.empresa = ? AND c.cab_fec BETWEEN CAST(? AS DATE) AND CAST(? AS DATE)
                          AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'')
                          AND d.det_de_remision = 0
                          AND (k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1)
                        GROUP BY d.det_cod, d.det_bod) l ON l.det_cod = p.cod) x
        GROUP BY x.cod, x.det_bod
       HAVING saldo <> 0),
     t AS (
       SELECT cod, n, bodegas, CAST(saldo AS DECIMAL(24,4)) AS saldo,
              CAST(CONCAT(det_bod, '': '', FORMAT(saldo, 2)) AS CHAR(65000)) AS salbod
         FROM s WHERE n = 1
       UNION ALL
       SELECT t.cod, s.n, t.bodegas, t.saldo + s.saldo,
              CONCAT(t.salbod, '' | '', s.det_bod, '': '', FORMAT(s.saldo, 2))
         FROM t JOIN s ON s.cod = t.cod AND s.n = t.n + 1)
     SELECT cod AS det_cod, saldo, salbod FROM t WHERE n = bodegas ORDER BY cod', 'YYYY', YEAR(v_fecha))
    USING @sk_codigos, @sk_empresa, @sk_periodo, @sk_signo, @sk_codigos, @sk_codigos,
          @sk_empresa, @sk_desde, @sk_hasta;
END;
