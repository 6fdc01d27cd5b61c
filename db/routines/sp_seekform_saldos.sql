-- The stock at the date p_fecha (yyyy/mm/dd) of the products whose codes
-- p_codigos lists (a JSON array of texts), as sp_seekform_productos2023 counts
-- it: one row per product with stock in some warehouse, its code as given in
-- `det_cod`, its total in `saldo`
-- and, in `salbod`, each warehouse whose stock is not zero, by code
-- ("1: 12.00 | 3: 5.50"). The search form asks it for the rows it shows, so a
-- search of many products reads the movements of a screenful at a time. A year
-- without movement tables answers no rows.
CREATE OR REPLACE PROCEDURE sp_seekform_saldos(
    IN p_empresa INT UNSIGNED, IN p_fecha VARCHAR(10), IN p_codigos LONGTEXT)
SQL SECURITY INVOKER
BEGIN
  DECLARE v_fecha DATE DEFAULT teskalf_fecha(p_fecha, '%Y/%m/%d');
  IF v_fecha IS NULL OR YEAR(v_fecha) < 1900 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de saldo no válida';
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.tables
              WHERE table_schema = DATABASE()
                AND table_name = CONCAT('movinv_det_', YEAR(v_fecha))) THEN
    SET @sk_codigos = p_codigos, @sk_empresa = p_empresa, @sk_fecha = v_fecha;
    EXECUTE IMMEDIATE REPLACE(
      'SELECT cod AS det_cod, SUM(saldo) AS saldo,
              LEFT(GROUP_CONCAT(det_bod, '': '', FORMAT(saldo, 2)
                                ORDER BY det_bod SEPARATOR '' | ''), 512) AS salbod
         FROM (SELECT p.cod, d.det_bod,
                      SUM(d.det_cantidad) AS saldo
                 FROM JSON_TABLE(?, ''$[*]'' COLUMNS (cod VARCHAR(20) PATH ''$'')) p
                 STRAIGHT_JOIN movinv_det_YYYY d ON d.det_cod = p.cod
                 STRAIGHT_JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id
                 JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = c.cab_tip
                WHERE c.empresa = ? AND c.cab_fec <= ?
                  AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'')
                  AND d.det_de_remision = 0
                  AND (k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1)
                GROUP BY p.cod, d.det_bod
               HAVING saldo <> 0) s
        GROUP BY cod', 'YYYY', YEAR(v_fecha))
      USING @sk_codigos, @sk_empresa, @sk_fecha;
  END IF;
END;
