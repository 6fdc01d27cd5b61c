-- The search form's product list: the company's products of one kind whose
-- code (p_busca_por 'C') or name ('N') starts with p_texto (p_tipo_busqueda
-- 'I') or holds it ('C'), with their stock at the date p_fecha (yyyy/mm/dd):
-- the total in `saldo` and, in `salbod`, each warehouse whose stock is not
-- zero, by code ("1: 12.00 | 3: 5.50"). p_con_saldo 1 keeps only the products
-- with a positive stock. Kinds: 'ART' every product, 'KT' and 'EQU' kits,
-- 'MP', 'PF', 'FP', 'FPP' (MP and FP), 'FPF' (FP and PF).
--
-- The stock counts the saved documents of the date's year up to the date, as
-- the stock balance routine does: lines of documents 'Activo' and 'Factura'
-- (a legalised delivery note: its quantity negated, less what was legalised)
-- of the voucher types that move stock, read in one grouped pass over the
-- year's lines of the products listed. A year without movement tables reads
-- as no stock. Nothing is written but the connection's own temporary tables.
CREATE OR REPLACE PROCEDURE sp_seekform_productos2023(
    IN p_empresa INT UNSIGNED, IN p_fecha VARCHAR(10), IN p_tipo VARCHAR(5),
    IN p_busca_por VARCHAR(1), IN p_tipo_busqueda VARCHAR(1), IN p_texto VARCHAR(100),
    IN p_con_saldo TINYINT)
BEGIN
  DECLARE v_fecha DATE DEFAULT STR_TO_DATE(p_fecha, '%Y/%m/%d');
  DECLARE v_tipos VARCHAR(20);
  DECLARE v_columna VARCHAR(20) DEFAULT IF(p_busca_por = 'C', 'art_codigo', 'art_nombre');
  DECLARE v_patron VARCHAR(102) DEFAULT
    IF(p_tipo_busqueda = 'I', CONCAT(IFNULL(p_texto, ''), '%'),
       CONCAT('%', IFNULL(p_texto, ''), '%'));
  DECLARE v_productos TEXT;

  IF v_fecha IS NULL OR YEAR(v_fecha) < 1900 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de saldo no válida';
  END IF;
  SET v_tipos = CASE p_tipo
    WHEN 'ART' THEN NULL
    WHEN 'KT' THEN 'KT' WHEN 'EQU' THEN 'KT'
    WHEN 'MP' THEN 'MP' WHEN 'PF' THEN 'PF' WHEN 'FP' THEN 'FP'
    WHEN 'FPP' THEN 'MP,FP' WHEN 'FPF' THEN 'FP,PF'
    ELSE '' END;
  SET v_productos = CONCAT(
    'SELECT art_codigo, art_nombre, art_fam, art_gru, art_sub, art_pre_vta1
       FROM mae_productos
      WHERE empresa = ? AND (? IS NULL OR FIND_IN_SET(art_tipoprod, ?) > 0)
        AND (? = '''' OR ', v_columna, ' LIKE ?)');
  SET @sk_empresa = p_empresa, @sk_tipos = v_tipos, @sk_texto = IFNULL(p_texto, ''),
      @sk_patron = v_patron, @sk_fecha = v_fecha, @sk_con_saldo = IFNULL(p_con_saldo, 0);

  -- Stock by product and warehouse, numbered in code order per product; the
  -- first of each product apart, since a temporary table is read once a query.
  DROP TEMPORARY TABLE IF EXISTS sk_bodegas, sk_primeras;
  CREATE TEMPORARY TABLE sk_bodegas (
    det_cod VARCHAR(20) NOT NULL, det_bod SMALLINT UNSIGNED NOT NULL,
    saldo DECIMAL(18,4) NOT NULL, n INT NOT NULL, total INT NOT NULL,
    PRIMARY KEY (det_cod, n));
  IF EXISTS (SELECT 1 FROM information_schema.tables
              WHERE table_schema = DATABASE()
                AND table_name = CONCAT('movinv_det_', YEAR(v_fecha))) THEN
    SET @sk_sql = REPLACE(CONCAT(
      'INSERT INTO sk_bodegas
       SELECT det_cod, det_bod, saldo,
              ROW_NUMBER() OVER (PARTITION BY det_cod ORDER BY det_bod),
              COUNT(*) OVER (PARTITION BY det_cod)
         FROM (SELECT d.det_cod, d.det_bod,
                      SUM(IF(c.cab_estado = ''Factura'',
                             (d.det_cantidad * -1) - d.det_cantidad_leg, d.det_cantidad)) AS saldo
                 FROM (', v_productos, ') p
                 STRAIGHT_JOIN movinv_det_YYYY d ON d.det_cod = p.art_codigo
                 STRAIGHT_JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id
                 JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = c.cab_tip
                WHERE c.empresa = ? AND c.cab_fec <= ?
                  AND c.cab_estado IN (''Activo'', ''Factura'')
                  AND (k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1)
                GROUP BY d.det_cod, d.det_bod
               HAVING saldo <> 0) s'), 'YYYY', YEAR(v_fecha));
    PREPARE sk FROM @sk_sql;
    EXECUTE sk USING @sk_empresa, @sk_tipos, @sk_tipos, @sk_texto, @sk_patron,
                     @sk_empresa, @sk_fecha;
    DEALLOCATE PREPARE sk;
  END IF;
  CREATE TEMPORARY TABLE sk_primeras AS SELECT * FROM sk_bodegas WHERE n = 1;

  -- Each product's warehouses chained in code order: the last link holds the
  -- whole text and the total.
  SET @sk_sql = CONCAT(
    'WITH RECURSIVE cadena AS (
       SELECT det_cod, n, total, saldo,
              CAST(CONCAT(det_bod, '': '', FORMAT(saldo, 2)) AS CHAR(512)) AS salbod
         FROM sk_primeras
       UNION ALL
       SELECT b.det_cod, b.n, b.total, c.saldo + b.saldo,
              LEFT(CONCAT(c.salbod, '' | '', b.det_bod, '': '', FORMAT(b.saldo, 2)), 512)
         FROM cadena c JOIN sk_bodegas b ON b.det_cod = c.det_cod AND b.n = c.n + 1)
     SELECT p.art_codigo, p.art_nombre, p.art_fam, p.art_gru, p.art_sub, p.art_pre_vta1,
            IFNULL(c.saldo, 0) AS saldo, IFNULL(c.salbod, '''') AS salbod
       FROM (', v_productos, ') p
       LEFT JOIN cadena c ON c.det_cod = p.art_codigo AND c.n = c.total
      WHERE ? = 0 OR IFNULL(c.saldo, 0) > 0
      ORDER BY p.', v_columna);
  PREPARE sk FROM @sk_sql;
  EXECUTE sk USING @sk_empresa, @sk_tipos, @sk_tipos, @sk_texto, @sk_patron, @sk_con_saldo;
  DEALLOCATE PREPARE sk;
  DROP TEMPORARY TABLE sk_bodegas, sk_primeras;
END;
