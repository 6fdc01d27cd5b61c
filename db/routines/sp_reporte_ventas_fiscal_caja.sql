-- The daily fiscal sales report of one register (the vouchers whose
-- cab_comenta is the register, trailing blanks ignored), by part (p_parte,
-- any case), in the columns of sp_reporte_ventas_fiscal:
--   'D' one row per voucher type with lines, of any kind and state:
--       cab_tip, com_nom, minimo, maximo and the company's nit_emp, dv_emp;
--   'A' the active invoices' articles by family then name: art_fam,
--       fam_nombre, det_cod, art_nombre, det_poriva, det_porico (0),
--       cantidad, total (the sale) and descuentos, to cents;
--   'B' the summary lines titlin 1 to 7 with porcen, valor1, valor2: 1
--       served and 2 voided invoices (valor2 the count), 3 the sales, 4
--       exempt and 5 VAT taxed sales by rate (valor1), 6 the discounts and
--       7 the VAT of the lines by rate (valor2), the sums to units but the
--       VAT's;
--   'C' the payment means of sp_rep_fiscal.
-- A line whose price includes its VAT (det_inciva 1) counts its sale and
-- discount without it; the VAT of a line is its net sale less its net
-- discount at its rate, rounded to units line by line when the price
-- includes it.
-- Arguments: company, register, dates (the start date's year tables), part.
CREATE OR REPLACE PROCEDURE sp_reporte_ventas_fiscal_caja(
    IN p_empresa INT UNSIGNED, IN p_caja VARCHAR(20), IN p_fecini VARCHAR(10),
    IN p_fecfin VARCHAR(10), IN p_parte VARCHAR(1))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT teskalf_anio_informe(p_fecini, p_fecfin);
  DECLARE v_parte VARCHAR(1) DEFAULT UPPER(IFNULL(p_parte, ''));
  DECLARE v_neto_total TEXT DEFAULT
    'IF(d.det_inciva = 1, v.ven_total / (1 + d.det_poriva / 100), v.ven_total)';
  DECLARE v_neto_desc TEXT DEFAULT
    'IF(d.det_inciva = 1, v.ven_desc_val / (1 + d.det_poriva / 100), v.ven_desc_val)';
  -- The register's invoices of the range with their lines, active or not.
  DECLARE v_lineas TEXT DEFAULT CONCAT(
    '  FROM movinv_det_', v_anio, ' d',
    '  JOIN movinv_cab_', v_anio, ' c ON c.cab_id = d.cab_id',
    '  LEFT JOIN movinv_ven_', v_anio, ' v ON v.cab_id = c.cab_id AND v.det_id = d.det_id',
    '  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip',
    ' WHERE c.empresa = ? AND t.com_fac = 1 AND c.cab_fec BETWEEN ? AND ?',
    '   AND c.cab_comenta = ? AND c.cab_estado = ''Activo''');
  DECLARE v_cabezas TEXT DEFAULT CONCAT(
    '  FROM movinv_cab_', v_anio, ' c',
    '  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip',
    ' WHERE c.empresa = ? AND t.com_fac = 1 AND c.cab_fec BETWEEN ? AND ?',
    '   AND c.cab_comenta = ?');
  IF v_parte = 'D' THEN
    SET @sql = CONCAT(
      'SELECT c.cab_tip, IFNULL(t.com_nom, '''') AS com_nom,',
      '       MIN(CAST(c.cab_num AS DECIMAL(18, 0))) AS minimo,',
      '       MAX(CAST(c.cab_num AS DECIMAL(18, 0))) AS maximo,',
      '       e.nit AS nit_emp, e.dv AS dv_emp',
      '  FROM movinv_det_', v_anio, ' d',
      '  JOIN movinv_cab_', v_anio, ' c ON c.cab_id = d.cab_id',
      '  LEFT JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip',
      '  LEFT JOIN empresas e ON e.cod = c.empresa',
      ' WHERE c.empresa = ? AND c.cab_comenta = ? AND c.cab_fec BETWEEN ? AND ?',
      ' GROUP BY c.cab_tip, t.com_nom, e.nit, e.dv ORDER BY c.cab_tip');
    PREPARE s FROM @sql;
    EXECUTE s USING p_empresa, p_caja, p_fecini, p_fecfin;
  ELSEIF v_parte = 'A' THEN
    SET @sql = CONCAT(
      'SELECT p.art_fam, f.nombre AS fam_nombre, d.det_cod, p.art_nombre,',
      '       SUM(d.det_cantidad) AS cantidad, d.det_poriva, 0 AS det_porico,',
      '       ROUND(SUM(', v_neto_total, '), 2) AS total,',
      '       ROUND(SUM(', v_neto_desc, '), 2) AS descuentos',
      '  FROM movinv_det_', v_anio, ' d',
      '  JOIN movinv_cab_', v_anio, ' c ON c.cab_id = d.cab_id',
      '  LEFT JOIN movinv_ven_', v_anio, ' v ON v.cab_id = c.cab_id AND v.det_id = d.det_id',
      '  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip',
      '  JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod',
      '  LEFT JOIN mae_prod_fam f ON f.empresa = c.empresa AND f.cod = p.art_fam',
      ' WHERE t.com_fac = 1 AND c.empresa = ? AND c.cab_comenta = ?',
      '   AND c.cab_fec BETWEEN ? AND ? AND c.cab_estado = ''Activo''',
      ' GROUP BY d.det_cod, d.det_poriva, f.nombre, p.art_nombre, p.art_fam',
      ' ORDER BY p.art_fam, p.art_nombre');
    PREPARE s FROM @sql;
    EXECUTE s USING p_empresa, p_caja, p_fecini, p_fecfin;
  ELSEIF v_parte = 'B' THEN
    SET @sql = CONCAT(
      'SELECT 1 AS titlin, 0 AS porcen, 0 AS valor1, COUNT(*) AS valor2', v_cabezas,
      '   AND c.cab_estado = ''Activo''',
      ' UNION SELECT 2, 0, 0, COUNT(*)', v_cabezas, '   AND c.cab_estado <> ''Activo''',
      ' UNION SELECT 3, 0, 0, IFNULL(ROUND(SUM(', v_neto_total, '), 0), 0)', v_lineas,
      ' UNION SELECT 4, 0, IFNULL(ROUND(SUM(IF(d.det_poriva = 0, v.ven_total, 0)), 0), 0), 0',
      v_lineas,
      ' UNION (SELECT 5, d.det_poriva, ROUND(SUM(', v_neto_total, '), 0), 0', v_lineas,
      '   AND d.det_poriva <> 0 GROUP BY d.det_poriva)',
      ' UNION SELECT 6, 0, 0, IFNULL(ROUND(SUM(', v_neto_desc, '), 0), 0)', v_lineas,
      ' UNION (SELECT 7, d.det_poriva, 0, IFNULL(SUM(IF(d.det_inciva = 1,',
      ' ROUND((v.ven_total / (1 + (d.det_poriva / 100)) - v.ven_desc_val /',
      ' (1 + (d.det_poriva / 100))) * (d.det_poriva / 100), 0),',
      ' (v.ven_total - v.ven_desc_val) * (d.det_poriva / 100))), 0)', v_lineas,
      '   AND d.det_poriva <> 0 GROUP BY d.det_poriva)',
      ' ORDER BY titlin, porcen');
    PREPARE s FROM @sql;
    EXECUTE s USING p_empresa, p_fecini, p_fecfin, p_caja, p_empresa, p_fecini, p_fecfin, p_caja,
      p_empresa, p_fecini, p_fecfin, p_caja, p_empresa, p_fecini, p_fecfin, p_caja,
      p_empresa, p_fecini, p_fecfin, p_caja, p_empresa, p_fecini, p_fecfin, p_caja,
      p_empresa, p_fecini, p_fecfin, p_caja;
  ELSEIF v_parte = 'C' THEN
    CALL sp_rep_fiscal(p_empresa, p_caja, p_fecini, p_fecfin);
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Parte del informe fiscal no válida';
  END IF;
  IF v_parte <> 'C' THEN
    DEALLOCATE PREPARE s;
  END IF;
END;
