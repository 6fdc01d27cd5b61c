-- The invoices a credit or debit note may be made against: the customer's
-- active invoices of the year (types with com_fac 1 that are no note) of
-- which some unit is still not returned by the credit notes made against
-- them (teskalfnc_piezas); cab_tip, cab_num, cab_fec (yyyy/mm/dd), cab_id,
-- by date and number.
CREATE OR REPLACE PROCEDURE sp_nc_combofacturas(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                IN p_nit BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_piezas TEXT DEFAULT teskalfnc_piezas(p_anio);
  SET @nc_emp = p_empresa, @nc_nit = p_nit;
  SET @nc_sql = CONCAT(
    'WITH fac AS (SELECT c.cab_id, c.empresa, c.cab_tip, c.cab_num, c.cab_fec',
    '  FROM movinv_cab_', p_anio, ' c JOIN mae_comprobantes m ON m.empresa = c.empresa',
    '   AND m.com_cod = c.cab_tip AND m.com_fac = 1 AND m.com_not = 0',
    ' WHERE c.empresa = ? AND c.cab_nit = ? AND c.cab_estado = ''Activo'')', v_piezas,
    ', pend AS (SELECT DISTINCT a.fac_id FROM',
    '  (SELECT fac_id, det_cod, det_bod, lote, serie, SUM(cant) AS cant FROM piezas',
    '    WHERE nota = 0 GROUP BY fac_id, det_cod, det_bod, lote, serie) a',
    '  LEFT JOIN dev v ON v.fac_id = a.fac_id AND v.det_cod = a.det_cod',
    '   AND v.det_bod = a.det_bod AND v.lote = a.lote AND v.serie = a.serie',
    ' WHERE a.cant > IFNULL(v.cant, 0))',
    ' SELECT f.cab_tip, f.cab_num, DATE_FORMAT(f.cab_fec, ''%Y/%m/%d'') AS cab_fec, f.cab_id',
    '   FROM fac f JOIN pend p ON p.fac_id = f.cab_id',
    '  ORDER BY f.cab_fec, f.cab_num, f.cab_id');
  PREPARE nc_st FROM @nc_sql;
  EXECUTE nc_st USING @nc_emp, @nc_nit;
  DEALLOCATE PREPARE nc_st;
END;
