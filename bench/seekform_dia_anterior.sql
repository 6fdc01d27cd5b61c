-- sp_seekform_productos2023 as it was before the month's kept stock took
-- only its fewer days' lines by kept row (every later line of the month
-- taken off by product and by warehouse), installed by seekform_dia_bench as
-- sp_seekform_productos2023_anterior in its own database only, so the search
-- before and after is measured in one run beside the same baseline.
-- The search form's product list: the company's products of one kind whose
-- code (p_busca_por 'C') or name ('N') starts with p_texto (p_tipo_busqueda
-- 'I') or holds it ('C'), a "%" or "_" in it a wildcard, with their stock at
-- the date p_fecha (yyyy/mm/dd): the total in `saldo` and, in `salbod`, each warehouse whose stock is not
-- zero, by code ("1: 12.00 | 3: 5.50"). p_con_saldo 1 keeps only the products
-- with a positive stock. Kinds: 'ART' every product, 'KT' and 'EQU' kits,
-- 'MP', 'PF', 'FP', 'FPP' (MP and FP), 'FPF' (FP and PF).
--
-- The stock counts the saved documents of the date's year up to the date, as
-- the stock card does: lines of documents in force ('Activo', 'Retorno' and a
-- delivery note taken into an invoice, 'Factura') of the voucher types that
-- move stock, but for an invoice's lines of goods a delivery note took out
-- (det_de_remision). It is read from
-- the stock kept by month (movinv_salmes_YYYY) up to the date's month, less
-- the lines of that month dated after the date, read once. The rows come in
-- the column's order along its index, each with its stock, so the first ones
-- reach the form before the last is read. A year without movement tables
-- reads as no stock. Nothing is written but the connection's own temporary
-- table (hence its definer's rights: sessions make none).
CREATE OR REPLACE PROCEDURE sp_seekform_productos2023_anterior(
    IN p_empresa INT UNSIGNED, IN p_fecha VARCHAR(10), IN p_tipo VARCHAR(5),
    IN p_busca_por VARCHAR(1), IN p_tipo_busqueda VARCHAR(1), IN p_texto VARCHAR(100),
    IN p_con_saldo TINYINT)
BEGIN
  DECLARE v_fecha DATE DEFAULT teskalf_fecha(p_fecha, '%Y/%m/%d');
  DECLARE v_tipos VARCHAR(20);
  DECLARE v_columna VARCHAR(20) DEFAULT IF(p_busca_por = 'C', 'art_codigo', 'art_nombre');
  -- The text as typed, its "%" and "_" wildcards as in every search of the form.
  DECLARE v_texto VARCHAR(300) DEFAULT IFNULL(p_texto, '');
  DECLARE v_patron VARCHAR(302) DEFAULT
    IF(p_tipo_busqueda = 'I', CONCAT(v_texto, '%'), CONCAT('%', v_texto, '%'));
  -- The voucher types whose documents move stock, as k.
  DECLARE v_mueve TEXT DEFAULT
    '(k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1)';
  DECLARE v_saldo TEXT DEFAULT '0';
  DECLARE v_salbod TEXT DEFAULT '''''';
  DECLARE v_menos_producto TEXT DEFAULT '';
  DECLARE v_menos_bodega TEXT DEFAULT '';
  DECLARE v_fin_bodega TEXT DEFAULT '';
  -- The codes of those types, quoted, for the kept stock's own key: a join of
  -- the types for each of its rows cost a fifth of a broad search.
  DECLARE v_tipos_mueven TEXT;

  IF v_fecha IS NULL OR YEAR(v_fecha) < 1900 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de saldo no válida';
  END IF;
  SET v_tipos = CASE p_tipo
    WHEN 'ART' THEN NULL
    WHEN 'KT' THEN 'KT' WHEN 'EQU' THEN 'KT'
    WHEN 'MP' THEN 'MP' WHEN 'PF' THEN 'PF' WHEN 'FP' THEN 'FP'
    WHEN 'FPP' THEN 'MP,FP' WHEN 'FPF' THEN 'FP,PF'
    ELSE '' END;
  SET @sk_empresa = p_empresa, @sk_tipos = v_tipos, @sk_texto = IFNULL(p_texto, ''),
      @sk_patron = v_patron, @sk_fecha = v_fecha, @sk_con_saldo = IFNULL(p_con_saldo, 0),
      @sk_periodo = EXTRACT(YEAR_MONTH FROM v_fecha);

  -- The lines of the date's month dated after it, by product and warehouse:
  -- the month's kept stock counts them.
  DROP TEMPORARY TABLE IF EXISTS sk_posteriores;
  CREATE TEMPORARY TABLE sk_posteriores (
    det_cod VARCHAR(20) NOT NULL, det_bod SMALLINT UNSIGNED NOT NULL,
    cantidad DECIMAL(20,4) NOT NULL, PRIMARY KEY (det_cod, det_bod));
  SELECT IFNULL(GROUP_CONCAT(QUOTE(k.com_cod)), 'NULL') INTO v_tipos_mueven
    FROM mae_comprobantes k WHERE k.empresa = p_empresa AND (k.com_inv = 1 OR k.com_fac = 1
      OR k.com_rem = 1 OR k.com_not = 1);
  IF (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movinv_cab_', YEAR(v_fecha)),
                            CONCAT('movinv_det_', YEAR(v_fecha)),
                            CONCAT('movinv_salmes_', YEAR(v_fecha)))) = 3 THEN
    EXECUTE IMMEDIATE REPLACE(CONCAT(
      'INSERT INTO sk_posteriores
       SELECT d.det_cod, d.det_bod, SUM(d.det_cantidad)
         FROM movinv_cab_YYYY c
         JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = c.cab_tip
         JOIN movinv_det_YYYY d ON d.cab_id = c.cab_id
        WHERE c.empresa = ? AND c.cab_fec > ? AND c.cab_fec <= LAST_DAY(?)
          AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'')
          AND d.det_de_remision = 0 AND ', v_mueve, '
        GROUP BY d.det_cod, d.det_bod'), 'YYYY', YEAR(v_fecha))
      USING @sk_empresa, @sk_fecha, @sk_fecha;
    -- A product's kept stock is read once, along its key (warehouse first):
    -- its sum is the stock, and on the way each warehouse's figure is added
    -- up in @sk_q and, when the next warehouse starts, written to @sk_txt
    -- ("1: 12.00 | 3: 5.50"), a warehouse without stock left out, the
    -- month's later lines taken off when there are any; the row writes the
    -- last one. @sk_txt and @sk_bod start empty for each product, set from
    -- its own columns so that the server works them out per row, not once.
    IF EXISTS (SELECT 1 FROM sk_posteriores) THEN
      SET v_menos_producto =
        ' - IFNULL((SELECT SUM(q.cantidad) FROM sk_posteriores q WHERE q.det_cod = p.art_codigo), 0)';
      SET v_menos_bodega =
        ' - IFNULL((SELECT q.cantidad FROM sk_posteriores q
                     WHERE q.det_cod = p.art_codigo AND q.det_bod = @sk_bod), 0)';
    END IF;
    SET v_fin_bodega = CONCAT(
      'IF(@sk_bod IS NULL OR (@sk_bodega := @sk_q', v_menos_bodega, ') = 0, @sk_txt,
          CONCAT_WS('' | '', @sk_txt, CONCAT(@sk_bod, '': '', FORMAT(@sk_bodega, 2))))');
    SET v_saldo = REPLACE(CONCAT(
      'CAST(IF((@sk_txt := NULLIF(p.art_codigo, p.art_codigo)) IS NULL
          AND (@sk_bod := NULLIF(p.art_pre_vta1, p.art_pre_vta1)) IS NULL,
          IFNULL((SELECT SUM(t.cantidad + 0 * LENGTH(
                    IF(t.det_bod <=> @sk_bod, @sk_q := @sk_q + t.cantidad,
                       CONCAT_WS('''', @sk_txt := ', v_fin_bodega, ',
                                 @sk_bod := t.det_bod, @sk_q := t.cantidad))))
                    FROM movinv_salmes_YYYY t
                   WHERE t.empresa = p.empresa AND t.det_cod = p.art_codigo
                     AND t.periodo <= @sk_periodo AND t.cab_tip IN (', v_tipos_mueven, ')), 0)', v_menos_producto, ',
          0) AS DECIMAL(42,4))'), 'YYYY', YEAR(v_fecha));
    SET v_salbod = CONCAT('LEFT(IFNULL(', v_fin_bodega, ', ''''), 512)');
  END IF;

  -- The stock is worked out in the row's filter, before the row's columns
  -- read it; the variables they read are given their types first. A
  -- product's kept rows are read alone along their key, so they come in its
  -- order whatever join buffer the session sets.
  SET @sk_saldo = CAST(0 AS DECIMAL(42,4)), @sk_q = CAST(0 AS DECIMAL(42,4)),
      @sk_bodega = CAST(0 AS DECIMAL(42,4)), @sk_bod = CAST(0 AS UNSIGNED),
      @sk_txt = CAST('' AS CHAR);
  EXECUTE IMMEDIATE CONCAT(
    'SELECT p.art_codigo, p.art_nombre, p.art_fam, p.art_gru, p.art_sub, p.art_pre_vta1,
            @sk_saldo AS saldo, ', v_salbod, ' AS salbod
       FROM mae_productos p FORCE INDEX (',
         IF(p_busca_por = 'C', 'PRIMARY', 'ix_mae_productos_nombre'), ')
      WHERE p.empresa = ? AND (? IS NULL OR FIND_IN_SET(p.art_tipoprod, ?) > 0)
        AND (? = '''' OR p.', v_columna, ' LIKE ?)
        AND CASE WHEN (@sk_saldo := ', v_saldo, ') > 0 THEN 1 ELSE ? = 0 END
      ORDER BY p.', v_columna, ', p.art_codigo')
    USING @sk_empresa, @sk_tipos, @sk_tipos, @sk_texto, @sk_patron, @sk_con_saldo;
  DROP TEMPORARY TABLE sk_posteriores;
END;
