-- The comparative sales by physician (template VENTOTMEDCM): one row per
-- physician recorded with the active invoices and credit notes of the typed
-- year and the two before (movinv_quorvantis_YYYY), with tmp_nit, tmp_nom
-- ("***" when the physician is no third party) and one column per year named
-- by its four digits, oldest first: the invoice lines' totals less their
-- discounts, less the credit-note lines' totals. A year whose tables do not
-- exist counts zero. In name order. Arguments: company, year.
CREATE OR REPLACE PROCEDURE sp_reportecom_vtasmed(IN p_empresa INT UNSIGNED, IN p_anio INT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_i INT DEFAULT 0;
  DECLARE v_anio INT;
  DECLARE v_partes TEXT DEFAULT '';
  DECLARE v_n INT DEFAULT 0;
  IF p_anio IS NULL OR p_anio < 2 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año del informe no válido';
  END IF;
  WHILE v_i < 3 DO
    SET v_anio = p_anio - 2 + v_i;
    IF (SELECT COUNT(*) FROM information_schema.tables
         WHERE table_schema = DATABASE()
           AND table_name IN (CONCAT('movinv_cab_', v_anio), CONCAT('movinv_det_', v_anio),
                              CONCAT('movinv_ven_', v_anio), CONCAT('movinv_quorvantis_', v_anio))) = 4
    THEN
      SET v_partes = CONCAT(v_partes, IF(v_partes = '', '', ' UNION ALL '),
        'SELECT q.quov_doctor AS nit, ', v_i, ' AS k,',
        '       SUM(IF(t.com_fac = 1, v.ven_total - v.ven_desc_val, 0)',
        '         - IF(t.com_not = 1, v.ven_total, 0)) AS valor',
        '  FROM movinv_cab_', v_anio, ' c',
        '  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip',
        '                         AND (t.com_fac = 1 OR t.com_not = 1)',
        '  JOIN movinv_quorvantis_', v_anio, ' q ON q.cab_id = c.cab_id',
        '  LEFT JOIN movinv_det_', v_anio, ' d ON d.cab_id = c.cab_id',
        '  LEFT JOIN movinv_ven_', v_anio, ' v ON v.cab_id = c.cab_id AND v.det_id = d.det_id',
        ' WHERE c.empresa = ? AND c.cab_estado = ''Activo''',
        ' GROUP BY q.quov_doctor');
      SET v_n = v_n + 1;
    END IF;
    SET v_i = v_i + 1;
  END WHILE;
  IF v_n = 0 THEN
    SET v_partes = 'SELECT 0 AS nit, 0 AS k, 0 AS valor FROM DUAL WHERE FALSE';
  END IF;
  SET @sql = CONCAT(
    'SELECT x.nit AS tmp_nit, IFNULL(MAX(ter.TER_NOMBRE), ''***'') AS tmp_nom,',
    '       IFNULL(SUM(IF(x.k = 0, x.valor, 0)), 0) AS `', p_anio - 2, '`,',
    '       IFNULL(SUM(IF(x.k = 1, x.valor, 0)), 0) AS `', p_anio - 1, '`,',
    '       IFNULL(SUM(IF(x.k = 2, x.valor, 0)), 0) AS `', p_anio, '`',
    '  FROM (', v_partes, ') x',
    '  LEFT JOIN vterceros ter ON ter.TER_NIT = x.nit AND x.nit <> 0',
    ' GROUP BY x.nit ORDER BY tmp_nom, x.nit');
  SET @empresa = p_empresa;
  PREPARE s FROM @sql;
  CASE v_n
    WHEN 0 THEN EXECUTE s;
    WHEN 1 THEN EXECUTE s USING @empresa;
    WHEN 2 THEN EXECUTE s USING @empresa, @empresa;
    ELSE EXECUTE s USING @empresa, @empresa, @empresa;
  END CASE;
  DEALLOCATE PREPARE s;
END;
