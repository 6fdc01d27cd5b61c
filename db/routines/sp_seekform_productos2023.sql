-- The search form's product list: the company's products of one kind whose
-- code (p_busca_por 'C') or name ('N') starts with p_texto (p_tipo_busqueda
-- 'I') or holds it ('C'), as typed, with their stock at the date p_fecha
-- (yyyy/mm/dd): the total in `saldo` and, in `salbod`, each warehouse whose stock is not
-- zero, by code ("1: 12.00 | 3: 5.50"). p_con_saldo 1 keeps only the products
-- with a positive stock. Kinds: 'ART' every product, 'KT' and 'EQU' kits,
-- 'MP', 'PF', 'FP', 'FPP' (MP and FP), 'FPF' (FP and PF).
--
-- The stock counts the saved documents of the date's year up to the date, as
-- the stock card does: lines of documents 'Activo' and 'Retorno' (a delivery
-- note taken into an invoice, 'Factura', counts nothing: its invoice's lines
-- took the stock out) of the voucher types that move stock, read in one grouped pass over the
-- year's lines of the products listed. The search form calls it for the
-- products with stock only; otherwise it reads the stock of the rows it shows
-- (sp_seekform_saldos). A year without movement tables reads as no stock. Nothing is written but the connection's own temporary tables.
CREATE OR REPLACE PROCEDURE sp_seekform_productos2023(
    IN p_empresa INT UNSIGNED, IN p_fecha VARCHAR(10), IN p_tipo VARCHAR(5),
    IN p_busca_por VARCHAR(1), IN p_tipo_busqueda VARCHAR(1), IN p_texto VARCHAR(100),
    IN p_con_saldo TINYINT)
BEGIN
  DECLARE v_fecha DATE DEFAULT teskalf_fecha(p_fecha, '%Y/%m/%d');
  DECLARE v_tipos VARCHAR(20);
  DECLARE v_columna VARCHAR(20) DEFAULT IF(p_busca_por = 'C', 'art_codigo', 'art_nombre');
  -- The text as typed: its "%", "_" and "!" escaped with "!".
  DECLARE v_texto VARCHAR(300) DEFAULT
    REPLACE(REPLACE(REPLACE(IFNULL(p_texto, ''), '!', '!!'), '%', '!%'), '_', '!_');
  DECLARE v_patron VARCHAR(302) DEFAULT
    IF(p_tipo_busqueda = 'I', CONCAT(v_texto, '%'), CONCAT('%', v_texto, '%'));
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
        AND (? = '''' OR ', v_columna, ' LIKE ? ESCAPE ''!'')');
  SET @sk_empresa = p_empresa, @sk_tipos = v_tipos, @sk_texto = IFNULL(p_texto, ''),
      @sk_patron = v_patron, @sk_fecha = v_fecha, @sk_con_saldo = IFNULL(p_con_saldo, 0);

  -- Stock by product: the total and the warehouses' text, in code order.
  DROP TEMPORARY TABLE IF EXISTS sk_saldos;
  CREATE TEMPORARY TABLE sk_saldos (
    det_cod VARCHAR(20) NOT NULL PRIMARY KEY, saldo DECIMAL(18,4) NOT NULL,
    salbod VARCHAR(512) NOT NULL);
  IF EXISTS (SELECT 1 FROM information_schema.tables
              WHERE table_schema = DATABASE()
                AND table_name = CONCAT('movinv_det_', YEAR(v_fecha))) THEN
    SET @sk_sql = REPLACE(CONCAT(
      'INSERT INTO sk_saldos
       SELECT det_cod, SUM(saldo),
              LEFT(GROUP_CONCAT(det_bod, '': '', FORMAT(saldo, 2)
                                ORDER BY det_bod SEPARATOR '' | ''), 512)
         FROM (SELECT d.det_cod, d.det_bod,
                      SUM(d.det_cantidad) AS saldo
                 FROM (', v_productos, ') p
                 STRAIGHT_JOIN movinv_det_YYYY d ON d.det_cod = p.art_codigo
                 STRAIGHT_JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id
                 JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = c.cab_tip
                WHERE c.empresa = ? AND c.cab_fec <= ?
                  AND c.cab_estado IN (''Activo'', ''Retorno'')
                  AND (k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1)
                GROUP BY d.det_cod, d.det_bod
               HAVING saldo <> 0) s
        GROUP BY det_cod'), 'YYYY', YEAR(v_fecha));
    PREPARE sk FROM @sk_sql;
    EXECUTE sk USING @sk_empresa, @sk_tipos, @sk_tipos, @sk_texto, @sk_patron,
                     @sk_empresa, @sk_fecha;
    DEALLOCATE PREPARE sk;
  END IF;

  SET @sk_sql = CONCAT(
    'SELECT p.art_codigo, p.art_nombre, p.art_fam, p.art_gru, p.art_sub, p.art_pre_vta1,
            IFNULL(s.saldo, 0) AS saldo, IFNULL(s.salbod, '''') AS salbod
       FROM (', v_productos, ') p
       LEFT JOIN sk_saldos s ON s.det_cod = p.art_codigo
      WHERE ? = 0 OR IFNULL(s.saldo, 0) > 0
      ORDER BY p.', v_columna, ', p.art_codigo');
  PREPARE sk FROM @sk_sql;
  EXECUTE sk USING @sk_empresa, @sk_tipos, @sk_tipos, @sk_texto, @sk_patron, @sk_con_saldo;
  DEALLOCATE PREPARE sk;
  DROP TEMPORARY TABLE sk_saldos;
END;
