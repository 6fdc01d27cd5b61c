-- Sales, cost and profit by product reference (templates VENUTILREF and
-- VENREFERENCIA): the active invoices (com_fac) and notes (com_not) of the
-- range, a note's figures negative unless it is a debit note
-- (com_fac_tiponot 'D'). One row per family (tmp_niv 1), group (2),
-- subgroup (3) and product (4), each parent before its children, by code
-- (p_orden 'codigo') or by name and then code (anything else). The level
-- argument is the deepest level listed (0 or above 4: all four); the family
-- rows, always listed, add up to the report's totals.
-- Per product: tmp_cantidad the quantities; tmp_costo the quantity at the
-- line's unit cost (det_cosuni); tmp_valor the sale total less its discount,
-- without the VAT its price includes, rounded to cents; tmp_utilidad value
-- less cost; tmp_margen the profit over the value in percent, cut to two
-- decimals, with the profit's sign (0 for a zero value). A product missing
-- from its master shows "***" codes and names; a code missing from its
-- master keeps its code and shows "***". Arguments: company, dates (the
-- start date's year tables), branch, family, group, subgroup (blank: any),
-- seller (0: any), zone, the filter, level and order word. The filter is
-- read as data and never executed: the customers' condition (" and ( cab_nit
-- = 1 or cab_nit = 2)", its ids read by teskalf_ids_terceros), then, from
-- " and cab_tip = '", a voucher type up to its closing quote (a doubled quote
-- is one, a character after a backslash is taken as it stands); without that
-- piece, any voucher type.
CREATE OR REPLACE PROCEDURE sp_reporte_venutilcod(
    IN p_empresa INT UNSIGNED, IN p_fecini VARCHAR(10), IN p_fecfin VARCHAR(10),
    IN p_sucursal VARCHAR(5), IN p_familia VARCHAR(20), IN p_grupo VARCHAR(20),
    IN p_subgrupo VARCHAR(20), IN p_vendedor BIGINT UNSIGNED, IN p_zona VARCHAR(5),
    IN p_filtro TEXT, IN p_nivel INT, IN p_orden VARCHAR(6))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_marca VARCHAR(20) DEFAULT ' and cab_tip = ''';
  DECLARE v_pos INT DEFAULT LOCATE(v_marca, IFNULL(p_filtro, ''));
  -- Only the text before the voucher type names customers: the code's digits are no ids.
  DECLARE v_ids TEXT DEFAULT teskalf_ids_terceros(
    IF(v_pos > 0, LEFT(p_filtro, v_pos - 1), p_filtro));
  DECLARE v_contipo INT DEFAULT v_pos > 0;
  DECLARE v_tipo TEXT DEFAULT '';
  DECLARE v_i INT DEFAULT v_pos + CHAR_LENGTH(v_marca);
  DECLARE v_c VARCHAR(1);
  DECLARE v_anio INT DEFAULT teskalf_anio_informe(p_fecini, p_fecfin);
  DECLARE v_nivel INT DEFAULT IF(p_nivel BETWEEN 1 AND 4, p_nivel, 4);
  DECLARE v_nombre INT DEFAULT IF(IFNULL(p_orden, '') = 'codigo', 0, 1);
  WHILE v_contipo AND v_i <= CHAR_LENGTH(p_filtro) DO
    SET v_c = SUBSTRING(p_filtro, v_i, 1);
    IF v_c = CHAR(92 USING utf8mb4) THEN
      SET v_tipo = CONCAT(v_tipo, SUBSTRING(p_filtro, v_i + 1, 1)), v_i = v_i + 2;
    ELSEIF v_c = '''' AND SUBSTRING(p_filtro, v_i + 1, 1) = '''' THEN
      SET v_tipo = CONCAT(v_tipo, ''''), v_i = v_i + 2;
    ELSEIF v_c = '''' THEN
      SET v_i = CHAR_LENGTH(p_filtro) + 1;
    ELSE
      SET v_tipo = CONCAT(v_tipo, v_c), v_i = v_i + 1;
    END IF;
  END WHILE;
  SET @sql = CONCAT(
    -- The lines per product first; the masters' names once per product.
    'WITH l AS (',
    '  SELECT a.art_fam, a.art_gru, a.art_sub, d.det_cod AS cod, MAX(a.art_nombre) AS nom,',
    '         SUM(k.signo * ABS(d.det_cantidad)) AS cantidad,',
    '         ROUND(SUM(k.signo * ABS(d.det_cantidad) * d.det_cosuni), 2) AS costo,',
    '         ROUND(SUM(k.signo * IF(d.det_inciva = 1 AND d.det_poriva > 0,',
    '               (IFNULL(v.ven_total, 0) - IFNULL(v.ven_desc_val, 0)) / (1 + d.det_poriva / 100),',
    '               IFNULL(v.ven_total, 0) - IFNULL(v.ven_desc_val, 0))), 2) AS valor',
    '    FROM movinv_cab_', v_anio, ' c',
    '    JOIN (SELECT t.empresa, t.com_cod,',
    '                 IF(t.com_not = 1 AND t.com_fac_tiponot <> ''D'', -1, 1) AS signo',
    '            FROM mae_comprobantes t WHERE t.com_fac = 1 OR t.com_not = 1) k',
    '      ON k.empresa = c.empresa AND k.com_cod = c.cab_tip',
    '    JOIN movinv_det_', v_anio, ' d ON d.cab_id = c.cab_id',
    '    LEFT JOIN movinv_ven_', v_anio, ' v ON v.cab_id = d.cab_id AND v.det_id = d.det_id',
    '    LEFT JOIN mae_productos a ON a.empresa = c.empresa AND a.art_codigo = d.det_cod',
    '   WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ? AND c.cab_estado = ''Activo''',
    '     AND (? = '''' OR c.cab_suc = ?) AND (? = '''' OR a.art_fam = ?)',
    '     AND (? = '''' OR a.art_gru = ?) AND (? = '''' OR a.art_sub = ?)',
    '     AND (? = 0 OR c.cab_ven = ?) AND (? = '''' OR c.cab_zon = ?)',
    '     AND (? = 0 OR c.cab_tip = ?)',
    '     AND (? IS NULL OR c.cab_nit IN (SELECT j.nit FROM JSON_TABLE(IFNULL(?, ''[]''), ''$[*]''',
    '                                     COLUMNS (nit DECIMAL(20,0) PATH ''$'')) j))',
    '   GROUP BY a.art_fam, a.art_gru, a.art_sub, d.det_cod),',
    'p AS (',
    '  SELECT IFNULL(l.art_fam, ''***'') AS fam, IFNULL(l.art_gru, ''***'') AS gru,',
    '         IFNULL(l.art_sub, ''***'') AS sub, l.cod, IFNULL(f.nombre, ''***'') AS nomfam,',
    '         IFNULL(g.nombre, ''***'') AS nomgru, IFNULL(s.nombre, ''***'') AS nomsub,',
    '         IFNULL(l.nom, ''***'') AS nom, l.cantidad, l.costo, l.valor',
    '    FROM l',
    '    LEFT JOIN mae_prod_fam f ON f.empresa = ? AND f.cod = l.art_fam',
    '    LEFT JOIN mae_prod_gru g ON g.empresa = ? AND g.cod = l.art_gru',
    '    LEFT JOIN mae_prod_sub s ON s.empresa = ? AND s.cod = l.art_sub),',
    -- The levels in one pass over the products: the rollup's NULL codes
    -- mark a family's, group's or subgroup's row (the codes are never NULL).
    'n AS (',
    '  SELECT IF(r.gru IS NULL, 1, IF(r.sub IS NULL, 2, IF(r.cod IS NULL, 3, 4))) AS niv, r.*',
    '    FROM (SELECT fam, gru, sub, cod, MAX(nomfam) AS nomfam, MAX(nomgru) AS nomgru,',
    '                 MAX(nomsub) AS nomsub, MAX(nom) AS nom, SUM(cantidad) AS cantidad,',
    '                 SUM(costo) AS costo, SUM(valor) AS valor',
    '            FROM p GROUP BY fam, gru, sub, cod WITH ROLLUP) r',
    '   WHERE r.fam IS NOT NULL)',
    'SELECT n.niv AS tmp_niv, n.fam AS tmp_fam, n.nomfam AS tmp_nomfam,',
    '       IFNULL(n.gru, '''') AS tmp_gru, IF(n.niv < 2, '''', n.nomgru) AS tmp_nomgru,',
    '       IFNULL(n.sub, '''') AS tmp_sub, IF(n.niv < 3, '''', n.nomsub) AS tmp_nomsub,',
    '       IFNULL(n.cod, '''') AS tmp_cod, IF(n.niv < 4, '''', n.nom) AS tmp_nom,',
    '       n.cantidad AS tmp_cantidad, n.costo AS tmp_costo,',
    '       n.valor AS tmp_valor, n.valor - n.costo AS tmp_utilidad,',
    '       IF(n.valor = 0, 0, TRUNCATE((n.valor - n.costo) * 100 / ABS(n.valor), 2)) AS tmp_margen',
    '  FROM n WHERE n.niv <= ?',
    ' ORDER BY IF(?, n.nomfam, ''''), n.fam, n.niv > 1, IF(?, n.nomgru, ''''), n.gru,',
    '          n.niv > 2, IF(?, n.nomsub, ''''), n.sub, n.niv > 3, IF(?, n.nom, ''''), n.cod');
  PREPARE s FROM @sql;
  EXECUTE s USING p_empresa, p_fecini, p_fecfin, IFNULL(p_sucursal, ''), p_sucursal,
    IFNULL(p_familia, ''), p_familia, IFNULL(p_grupo, ''), p_grupo, IFNULL(p_subgrupo, ''),
    p_subgrupo, IFNULL(p_vendedor, 0), p_vendedor, IFNULL(p_zona, ''), p_zona,
    v_contipo, v_tipo, v_ids, v_ids, p_empresa, p_empresa, p_empresa, v_nivel,
    v_nombre, v_nombre, v_nombre, v_nombre;
  DEALLOCATE PREPARE s;
END;
