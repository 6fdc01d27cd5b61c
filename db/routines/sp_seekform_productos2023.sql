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
-- the stock kept by month (movinv_salmes_YYYY) of the months before the
-- date's and, of that month, only its fewer days' lines, read once: those up
-- to the date in place of its kept stock, or those after it taken off it
-- (never more than half a month of lines). The rows come in
-- the column's order along its index, each with its stock, so the first ones
-- reach the form before the last is read. A year without movement tables
-- reads as no stock. Nothing is written but the connection's own temporary
-- table (hence its definer's rights: sessions make none).
CREATE OR REPLACE PROCEDURE sp_seekform_productos2023(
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
  DECLARE v_saldo TEXT DEFAULT '0';
  DECLARE v_salbod TEXT DEFAULT '''''';
  DECLARE v_cantidad TEXT;
  DECLARE v_valor TEXT;
  DECLARE v_sumando TEXT;
  -- The month's lines up to the date are fewer than those after it.
  DECLARE v_hasta_el_dia BOOLEAN DEFAULT DAY(v_fecha) <= DAY(LAST_DAY(v_fecha)) - DAY(v_fecha);
  DECLARE v_fin_bodega TEXT DEFAULT '';
  -- The codes of the voucher types that move stock, quoted, for the kept
  -- stock's own key: a join of the types for each of its rows cost a fifth
  -- of a broad search.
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

  -- Of the date's month, the lines of its fewer days, by product, warehouse
  -- and voucher type (the kept stock's own key): those up to the date, read
  -- in place of the month's kept stock, or those after it, taken off it.
  -- In memory: written and looked up a fifth faster than on disk. Its
  -- ceiling is set as it is made, high enough for any half month of lines.
  DROP TEMPORARY TABLE IF EXISTS sk_dias_mes;
  SET @sk_memoria = @@SESSION.max_heap_table_size, SESSION max_heap_table_size = 1024 * 1024 * 1024;
  CREATE TEMPORARY TABLE sk_dias_mes (
    det_cod VARCHAR(20) NOT NULL, det_bod SMALLINT UNSIGNED NOT NULL, cab_tip VARCHAR(5) NOT NULL,
    cantidad DECIMAL(20,4) NOT NULL, PRIMARY KEY (det_cod, det_bod, cab_tip)) ENGINE = MEMORY;
  SET SESSION max_heap_table_size = @sk_memoria;
  SELECT IFNULL(GROUP_CONCAT(QUOTE(k.com_cod)), 'NULL') INTO v_tipos_mueven
    FROM mae_comprobantes k WHERE k.empresa = p_empresa AND (k.com_inv = 1 OR k.com_fac = 1
      OR k.com_rem = 1 OR k.com_not = 1);
  IF v_hasta_el_dia THEN
    SET @sk_desde = v_fecha - INTERVAL (DAY(v_fecha) - 1) DAY, @sk_hasta = v_fecha;
  ELSE
    SET @sk_desde = v_fecha + INTERVAL 1 DAY, @sk_hasta = LAST_DAY(v_fecha);
  END IF;
  IF (SELECT COUNT(*) FROM information_schema.tables
       WHERE table_schema = DATABASE()
         AND table_name IN (CONCAT('movinv_cab_', YEAR(v_fecha)),
                            CONCAT('movinv_det_', YEAR(v_fecha)),
                            CONCAT('movinv_salmes_', YEAR(v_fecha)))) = 3 THEN
    EXECUTE IMMEDIATE REPLACE(CONCAT(
      'INSERT INTO sk_dias_mes
       SELECT d.det_cod, d.det_bod, c.cab_tip, d.det_cantidad
         FROM movinv_cab_YYYY c
         JOIN movinv_det_YYYY d ON d.cab_id = c.cab_id
        WHERE c.empresa = ? AND c.cab_fec BETWEEN ? AND ?
          AND c.cab_tip IN (', v_tipos_mueven, ')
          AND c.cab_estado IN (''Activo'', ''Retorno'', ''Factura'')
          AND d.det_de_remision = 0
       ON DUPLICATE KEY UPDATE cantidad = sk_dias_mes.cantidad + VALUES(cantidad)'),
      'YYYY', YEAR(v_fecha))
      USING @sk_empresa, @sk_desde, @sk_hasta;
    -- A kept row's quantity: a month before the date's as kept; of the
    -- date's month what its lines up to the date add, or what is kept less
    -- its lines after it. Only the month's kept rows look theirs up.
    SET v_cantidad = CASE
      WHEN NOT EXISTS (SELECT 1 FROM sk_dias_mes) AND v_hasta_el_dia
        THEN 'IF(t.periodo < @sk_periodo, t.cantidad, 0)'
      WHEN NOT EXISTS (SELECT 1 FROM sk_dias_mes) THEN 't.cantidad'
      ELSE CONCAT('IF(t.periodo < @sk_periodo, t.cantidad, ',
        IF(v_hasta_el_dia, '', 't.cantidad - '),
        'IFNULL((SELECT q.cantidad FROM sk_dias_mes q WHERE q.det_cod = t.det_cod
                  AND q.det_bod = t.det_bod AND q.cab_tip = t.cab_tip), 0))') END;
    -- Worked out once per kept row into @sk_c, unless it is the kept figure.
    SET v_valor = IF(v_cantidad = 't.cantidad', v_cantidad, CONCAT('(@sk_c := ', v_cantidad, ')')),
        v_sumando = IF(v_cantidad = 't.cantidad', v_cantidad, '@sk_c');
    -- A product's kept stock is read once, along its key (warehouse first):
    -- its sum is the stock, and on the way each warehouse's figure is added
    -- up in @sk_q and, when the next warehouse starts, written to @sk_txt
    -- ("1: 12.00 | 3: 5.50"), a warehouse without stock left out; the row
    -- writes the last one. @sk_txt and @sk_bod start empty for each product,
    -- set from its own columns so that the server works them out per row,
    -- not once.
    SET v_fin_bodega =
      'IF(@sk_bod IS NULL OR @sk_q = 0, @sk_txt,
          CONCAT_WS('' | '', @sk_txt, CONCAT(@sk_bod, '': '', FORMAT(@sk_q, 2))))';
    SET v_saldo = REPLACE(CONCAT(
      'CAST(IF((@sk_txt := NULLIF(p.art_codigo, p.art_codigo)) IS NULL
          AND (@sk_bod := NULLIF(p.art_pre_vta1, p.art_pre_vta1)) IS NULL,
          IFNULL((SELECT SUM(', v_valor, ' + 0 * LENGTH(
                    IF(t.det_bod <=> @sk_bod, @sk_q := @sk_q + ', v_sumando, ',
                       CONCAT_WS('''', @sk_txt := ', v_fin_bodega, ',
                                 @sk_bod := t.det_bod, @sk_q := ', v_sumando, '))))
                    FROM movinv_salmes_YYYY t
                   WHERE t.empresa = p.empresa AND t.det_cod = p.art_codigo
                     AND t.periodo <= @sk_periodo AND t.cab_tip IN (', v_tipos_mueven, ')), 0),
          0) AS DECIMAL(42,4))'), 'YYYY', YEAR(v_fecha));
    SET v_salbod = CONCAT('LEFT(IFNULL(', v_fin_bodega, ', ''''), 512)');
  END IF;

  -- The stock is worked out in the row's filter, before the row's columns
  -- read it; the variables they read are given their types first. A
  -- product's kept rows are read alone along their key, so they come in its
  -- order whatever join buffer the session sets.
  SET @sk_saldo = CAST(0 AS DECIMAL(42,4)), @sk_q = CAST(0 AS DECIMAL(42,4)),
      @sk_c = CAST(0 AS DECIMAL(42,4)), @sk_bod = CAST(0 AS UNSIGNED),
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
  DROP TEMPORARY TABLE sk_dias_mes;
END;
