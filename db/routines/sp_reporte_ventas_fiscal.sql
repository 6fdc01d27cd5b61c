-- The daily fiscal sales report of one branch, by part (p_parte, any case):
--   'D' one row per voucher type used: nit_emp, dv_emp (the company's),
--       cab_tip, com_nom, minimo, maximo (the lowest and highest number);
--   'A' the sold articles, grouped by family (art_fam, fam_nombre), then
--       det_cod, art_nombre, det_poriva, det_porico: cantidad, total_base
--       (the sale before discount) and descuentos summed, to cents;
--   'B' the summary lines titlin 1 to 9 with porcen, valor1 (a count or a
--       base) and valor2 (the amount): 1 served and 2 voided documents
--       (valor1 the count), 3 total sales (before discounts), 4 exempt, 5 VAT
--       taxed and 6 VAT and consumption taxed sales by rate, 7 the discounts
--       (negative: the income total adds it), 8 VAT and 9 consumption tax by
--       rate;
--   'C' the payment means: fpg_fpago, fpg_tipo, transacciones, valor.
-- Invoices and their notes (com_fac or com_fac_tiponot 'C'/'D'), active
-- ones save the voided count; a credit note's figures negative. A line whose
-- price includes its VAT (det_inciva 1) counts its sale and discount without
-- it, as the point of sale's report of a register does. Arguments:
-- company, branch, dates (the start date's year tables), part.
CREATE OR REPLACE PROCEDURE sp_reporte_ventas_fiscal(
    IN p_empresa INT UNSIGNED, IN p_suc VARCHAR(5), IN p_fecini VARCHAR(10),
    IN p_fecfin VARCHAR(10), IN p_parte VARCHAR(1))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT teskalf_anio_informe(p_fecini, p_fecfin);
  DECLARE v_parte VARCHAR(1) DEFAULT UPPER(IFNULL(p_parte, ''));
  -- The branch's documents of the range, each with its sign.
  DECLARE v_docs TEXT DEFAULT CONCAT(
    ' (SELECT c.cab_id, c.cab_tip, c.cab_num, c.cab_estado,',
    '         IF(t.com_fac_tiponot = ''C'', -1, 1) AS sg',
    '    FROM movinv_cab_', v_anio, ' c',
    '    JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip',
    '     AND (t.com_fac = 1 OR t.com_fac_tiponot IN (''C'', ''D''))',
    '   WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ? AND c.cab_suc = ?) ');
  -- Their active lines with the line's sale before discount and its
  -- discount, both without the VAT a price that includes it carries, and
  -- its taxes.
  DECLARE v_lineas TEXT DEFAULT CONCAT(
    ' (SELECT d.det_cod, d.det_poriva, d.det_porico, o.sg * ABS(d.det_cantidad) AS cantidad,',
    '         o.sg * IF(d.det_inciva = 1, v.ven_total / (1 + d.det_poriva / 100), v.ven_total)',
    '           AS base,',
    '         o.sg * IF(d.det_inciva = 1, v.ven_desc_val / (1 + d.det_poriva / 100), v.ven_desc_val)',
    '           AS descuento,',
    '         o.sg * v.ven_iva_val AS iva,',
    '         o.sg * ROUND(v.ven_total * d.det_porico / 100, 2) AS ico',
    '    FROM', v_docs, 'o',
    '    JOIN movinv_det_', v_anio, ' d ON d.cab_id = o.cab_id',
    '    JOIN movinv_ven_', v_anio, ' v ON v.det_id = d.det_id AND v.cab_id = o.cab_id',
    '   WHERE o.cab_estado = ''Activo'') ');
  IF v_parte = 'D' THEN
    SET @sql = CONCAT(
      'SELECT e.nit AS nit_emp, e.dv AS dv_emp, o.cab_tip, IFNULL(MAX(t.com_nom), '''') AS com_nom,',
      '       MIN(CAST(o.cab_num AS UNSIGNED)) AS minimo, MAX(CAST(o.cab_num AS UNSIGNED)) AS maximo',
      '  FROM', v_docs, 'o',
      '  JOIN empresas e ON e.cod = ?',
      '  LEFT JOIN mae_comprobantes t ON t.empresa = ? AND t.com_cod = o.cab_tip',
      ' GROUP BY e.nit, e.dv, o.cab_tip ORDER BY o.cab_tip');
    PREPARE s FROM @sql;
    EXECUTE s USING p_empresa, p_fecini, p_fecfin, p_suc, p_empresa, p_empresa;
  ELSEIF v_parte = 'A' THEN
    SET @sql = CONCAT(
      'SELECT IFNULL(p.art_fam, '''') AS art_fam, IFNULL(MAX(f.nombre), '''') AS fam_nombre,',
      '       l.det_cod, IFNULL(MAX(p.art_nombre), '''') AS art_nombre,',
      '       SUM(l.cantidad) AS cantidad, l.det_poriva, l.det_porico,',
      '       ROUND(SUM(l.base), 2) AS total_base, ROUND(SUM(l.descuento), 2) AS descuentos',
      '  FROM', v_lineas, 'l',
      '  LEFT JOIN mae_productos p ON p.empresa = ? AND p.art_codigo = l.det_cod',
      '  LEFT JOIN mae_prod_fam f ON f.empresa = ? AND f.cod = p.art_fam',
      ' GROUP BY art_fam, l.det_cod, l.det_poriva, l.det_porico',
      ' ORDER BY art_fam, l.det_cod, l.det_poriva, l.det_porico');
    PREPARE s FROM @sql;
    EXECUTE s USING p_empresa, p_fecini, p_fecfin, p_suc, p_empresa, p_empresa;
  ELSEIF v_parte = 'B' THEN
    SET @sql = CONCAT(
      'SELECT 1 AS titlin, 0 AS porcen, COUNT(*) AS valor1, 0 AS valor2',
      '  FROM', v_docs, 'o WHERE o.cab_estado = ''Activo''',
      ' UNION ALL SELECT 2, 0, COUNT(*), 0 FROM', v_docs, 'o WHERE o.cab_estado <> ''Activo''',
      ' UNION ALL SELECT 3, 0, 0, IFNULL(SUM(l.base), 0) FROM', v_lineas, 'l',
      ' UNION ALL SELECT 4, 0, 0, IFNULL(SUM(l.base), 0) FROM', v_lineas, 'l',
      '  WHERE l.det_poriva = 0 AND l.det_porico = 0',
      ' UNION ALL (SELECT 5, l.det_poriva, 0, SUM(l.base) FROM', v_lineas, 'l',
      '  WHERE l.det_poriva <> 0 AND l.det_porico = 0 GROUP BY l.det_poriva)',
      ' UNION ALL (SELECT 6, l.det_poriva, 0, SUM(l.base) FROM', v_lineas, 'l',
      '  WHERE l.det_porico <> 0 GROUP BY l.det_poriva)',
      ' UNION ALL SELECT 7, 0, 0, -IFNULL(SUM(l.descuento), 0) FROM', v_lineas, 'l',
      ' UNION ALL (SELECT 8, l.det_poriva, SUM(l.base), SUM(l.iva) FROM', v_lineas, 'l',
      '  WHERE l.det_poriva <> 0 GROUP BY l.det_poriva)',
      ' UNION ALL (SELECT 9, l.det_porico, SUM(l.base), SUM(l.ico) FROM', v_lineas, 'l',
      '  WHERE l.det_porico <> 0 GROUP BY l.det_porico)',
      ' ORDER BY 1, 2');
    PREPARE s FROM @sql;
    EXECUTE s USING p_empresa, p_fecini, p_fecfin, p_suc, p_empresa, p_fecini, p_fecfin, p_suc,
      p_empresa, p_fecini, p_fecfin, p_suc, p_empresa, p_fecini, p_fecfin, p_suc,
      p_empresa, p_fecini, p_fecfin, p_suc, p_empresa, p_fecini, p_fecfin, p_suc,
      p_empresa, p_fecini, p_fecfin, p_suc, p_empresa, p_fecini, p_fecfin, p_suc,
      p_empresa, p_fecini, p_fecfin, p_suc;
  ELSEIF v_parte = 'C' THEN
    SET @sql = CONCAT(
      'SELECT p.fpg_fpago, p.fpg_tipo, COUNT(*) AS transacciones, SUM(o.sg * p.fpg_valor) AS valor',
      '  FROM', v_docs, 'o',
      '  JOIN movinv_fpg_', v_anio, ' p ON p.cab_id = o.cab_id',
      ' WHERE o.cab_estado = ''Activo''',
      ' GROUP BY p.fpg_fpago, p.fpg_tipo ORDER BY p.fpg_fpago, p.fpg_tipo');
    PREPARE s FROM @sql;
    EXECUTE s USING p_empresa, p_fecini, p_fecfin, p_suc;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Parte del informe fiscal no válida';
  END IF;
  DEALLOCATE PREPARE s;
END;
