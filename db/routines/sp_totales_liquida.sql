-- The tax engine of a sales document, shared by the capture's totals
-- (sp_totales_tmpven) and the stored document's (sp_totales_invdef), so the
-- form, the posting and the print agree. It reads the lines its caller put in
-- the temporary table tt_totales_lineas (signed base net of the line's own
-- discount, the discount without included taxes, rates, cost and the product's
-- accounts) and leaves in the temporary table tt_totales, for the caller to
-- return in the order of its column orden, one row per total:
--   "Subtotal", "Descuento" (negative), "IVA" and "INC" per code and rate on
--   the base of their lines, the customer's withholdings when it withholds
--   (p_agente 1): "Retención Renta", "Retención IVA", "Retención ICA"
--   (p_ica 1), negative; the self-withholding pair "Aticipo Renta Art365" /
--   "AutoRet Especial Art365" when the company self-withholds (hidden, it
--   nets to zero); in posting mode ('C') besides "Descarga Inventario" and
--   "Causa Costo de Ventas" on the stock lines, and every amount per account
--   (and project for the sale and its discount).
-- Each total is the unrounded sum of its lines rounded once (teskalfredondeo),
-- so the visible rows add up to the document total.
-- A withholding takes the account's rate and minimum when set, else the
-- concept in force on p_fecha ("Compras generales" for stock lines, else
-- "Servicios en general", for a seller who files a return) with its minimum
-- (teskalftoperetencion); p_sin_tope 1 drops the minimum. It applies when the
-- document's base on the account reaches the minimum.
CREATE OR REPLACE PROCEDURE sp_totales_liquida(
    IN p_empresa INT UNSIGNED, IN p_fecha DATE, IN p_modo CHAR(1), IN p_agente TINYINT,
    IN p_sin_tope TINYINT, IN p_ica TINYINT)
  MODIFIES SQL DATA
BEGIN
  DECLARE v_falta VARCHAR(300);
  DECLARE v_riva DECIMAL(6,3);
  DECLARE v_are_por DECIMAL(6,3) DEFAULT 0;
  DECLARE v_are_ant VARCHAR(20) DEFAULT '';
  DECLARE v_are_ret VARCHAR(20) DEFAULT '';
  DECLARE v_cta TINYINT DEFAULT (p_modo = 'C');
  DECLARE v_cuentas LONGTEXT;
  DECLARE v_por_compras DECIMAL(6,3);
  DECLARE v_por_servicios DECIMAL(6,3);
  DECLARE v_tope_compras DECIMAL(18,2);
  DECLARE v_tope_servicios DECIMAL(18,2);
  IF p_modo IS NULL OR p_modo NOT IN ('F', 'C') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Modo de totales inválido';
  END IF;

  CREATE TEMPORARY TABLE IF NOT EXISTS tt_totales (
    orden TINYINT NOT NULL,
    tmp_tipotot VARCHAR(30) NOT NULL,
    tmp_codimp VARCHAR(3) NOT NULL DEFAULT '',
    tmp_porimp DECIMAL(7,3) NOT NULL DEFAULT 0,
    tmp_baseimp DECIMAL(20,2) NOT NULL DEFAULT 0,
    tmp_valor DECIMAL(20,2) NOT NULL DEFAULT 0,
    tmp_oculto TINYINT NOT NULL DEFAULT 0,
    tmp_cuenta VARCHAR(20) NOT NULL DEFAULT '',
    tmp_dproy VARCHAR(5) NOT NULL DEFAULT '',
    tmp_nit_ter BIGINT UNSIGNED NOT NULL DEFAULT 0
  ) ENGINE=MEMORY;
  DELETE FROM tt_totales;

  INSERT INTO tt_totales (orden, tmp_tipotot, tmp_valor, tmp_cuenta, tmp_dproy)
  SELECT 1, 'Subtotal', teskalfredondeo(SUM(base + desc_neto), 2),
         IF(v_cta, puc_ingreso, ''), IF(v_cta, proy, '')
    FROM tt_totales_lineas
   GROUP BY IF(v_cta, puc_ingreso, ''), IF(v_cta, proy, '')
  UNION ALL
  SELECT 2, 'Descuento', -teskalfredondeo(SUM(desc_neto), 2),
         IF(v_cta, puc_vdes, ''), IF(v_cta, proy, '')
    FROM tt_totales_lineas
   GROUP BY IF(v_cta, puc_vdes, ''), IF(v_cta, proy, '')
  HAVING SUM(desc_neto) <> 0;

  -- The masters and the reference lists are read by plain reads (SELECT ...
  -- INTO), never inside a statement that writes, even to a temporary table:
  -- there the server share-locks what it reads, and a session holding a tax
  -- code's or a reference row (sessions read them) would hold the totals.
  -- The tax codes' accounts, for the posting.
  IF v_cta THEN
    SELECT JSON_ARRAYAGG(JSON_OBJECT('k', x.k, 'cod', x.cod, 'cuenta', x.cuenta))
      INTO v_cuentas
      FROM (SELECT 3 AS k, i.cod, i.puc_gen AS cuenta
              FROM mae_iva i
             WHERE i.empresa = p_empresa
               AND i.cod IN (SELECT codiva FROM tt_totales_lineas WHERE poriva > 0)
            UNION ALL
            SELECT 4, o.cod, o.puc_gen
              FROM mae_ico o
             WHERE o.empresa = p_empresa
               AND o.cod IN (SELECT codico FROM tt_totales_lineas WHERE porico > 0)) x;
  END IF;
  INSERT INTO tt_totales (orden, tmp_tipotot, tmp_codimp, tmp_porimp, tmp_baseimp, tmp_valor,
                          tmp_cuenta)
  SELECT 3, 'IVA', l.codiva, l.poriva, teskalfredondeo(SUM(l.base), 2),
         teskalfredondeo(SUM(l.base * l.poriva / 100), 2), IF(v_cta, IFNULL(i.cuenta, ''), '')
    FROM tt_totales_lineas l
    LEFT JOIN JSON_TABLE(IFNULL(v_cuentas, '[]'), '$[*]' COLUMNS (
                k INT PATH '$.k', cod VARCHAR(100) PATH '$.cod',
                cuenta VARCHAR(100) PATH '$.cuenta')) i ON i.k = 3 AND i.cod = l.codiva
   WHERE l.poriva > 0
   GROUP BY l.codiva, l.poriva
  UNION ALL
  SELECT 4, 'INC', l.codico, l.porico, teskalfredondeo(SUM(l.base), 2),
         teskalfredondeo(SUM(l.base * l.porico / 100), 2), IF(v_cta, IFNULL(i.cuenta, ''), '')
    FROM tt_totales_lineas l
    LEFT JOIN JSON_TABLE(IFNULL(v_cuentas, '[]'), '$[*]' COLUMNS (
                k INT PATH '$.k', cod VARCHAR(100) PATH '$.cod',
                cuenta VARCHAR(100) PATH '$.cuenta')) i ON i.k = 4 AND i.cod = l.codico
   WHERE l.porico > 0
   GROUP BY l.codico, l.porico;

  IF p_agente = 1 THEN
    -- Per account and concept: base, rate and minimum as the account or the
    -- reference lists give them.
    CREATE TEMPORARY TABLE IF NOT EXISTS tt_retenciones (
      tipo VARCHAR(15) NOT NULL, orden INT NOT NULL, cuenta VARCHAR(20) NOT NULL,
      concepto VARCHAR(20) NOT NULL, por_cta DECIMAL(6,3), tope_cta DECIMAL(16,2),
      base_tope DECIMAL(63,4), base_ret DECIMAL(65,10)
    ) ENGINE=MEMORY;
    DELETE FROM tt_retenciones;
    INSERT INTO tt_retenciones
      SELECT 'Retención Renta' AS tipo, 5 AS orden, puc_ant_renta AS cuenta,
             IF(inv = 1, 'Compras generales', 'Servicios en general') AS concepto,
             MAX(por_arta) AS por_cta, MAX(tope_arta) AS tope_cta,
             SUM(base) AS base_tope, SUM(base) AS base_ret
        FROM tt_totales_lineas WHERE puc_ant_renta <> ''
       GROUP BY puc_ant_renta, concepto
      UNION ALL
      SELECT 'Retención IVA', 7, puc_ant_iva,
             IF(inv = 1, 'Compras generales', 'Servicios en general'),
             MAX(por_aiva), MAX(tope_aiva), SUM(base), SUM(base * poriva / 100)
        FROM tt_totales_lineas WHERE puc_ant_iva <> '' AND poriva > 0
       GROUP BY puc_ant_iva, 4
      UNION ALL
      SELECT 'Retención ICA', 8, puc_ant_ica,
             IF(inv = 1, 'Compras generales', 'Servicios en general'),
             MAX(por_aica), MAX(tope_aica), SUM(base), SUM(base)
        FROM tt_totales_lineas WHERE puc_ant_ica <> '' AND p_ica = 1
       GROUP BY puc_ant_ica, 4;

    SELECT (SELECT r.tarifa FROM ref_reteiva r
             WHERE r.codigo = 'RIVA-GEN' AND r.vigencia_desde <= p_fecha
               AND (r.vigencia_hasta IS NULL OR r.vigencia_hasta >= p_fecha))
      INTO v_riva;
    -- The two concepts' rates and minimums in force, read before the UPDATE
    -- (a function called inside it would read the lists locking).
    SELECT teskalfporretencion(p_fecha, 'Compras generales', 1),
           teskalfporretencion(p_fecha, 'Servicios en general', 1),
           teskalftoperetencion(p_fecha, 'Compras generales', 1),
           teskalftoperetencion(p_fecha, 'Servicios en general', 1)
      INTO v_por_compras, v_por_servicios, v_tope_compras, v_tope_servicios;
    UPDATE tt_retenciones
       SET por_cta = CASE
             WHEN por_cta > 0 THEN por_cta
             WHEN tipo = 'Retención Renta'
             THEN IF(concepto = 'Compras generales', v_por_compras, v_por_servicios)
             WHEN tipo = 'Retención IVA' THEN v_riva
             ELSE 0 END,
           tope_cta = CASE
             WHEN p_sin_tope = 1 THEN 0
             WHEN tope_cta > 0 THEN tope_cta
             ELSE IF(concepto = 'Compras generales', v_tope_compras, v_tope_servicios) END;

    -- A figure that is not loaded refuses the totals, naming what to load: the
    -- year's UVT (the minimum in pesos), the reteIVA rate or the concept.
    SELECT (SELECT CASE
               WHEN tope_cta IS NULL AND teskalfporretencion(p_fecha, concepto, 1) IS NOT NULL
                    AND NOT EXISTS (SELECT 1 FROM ref_uvt u WHERE u.anio = YEAR(p_fecha))
               THEN teskalfmensajeuvt(p_fecha, concepto)
               WHEN por_cta IS NULL AND tipo = 'Retención IVA'
               THEN CONCAT('No hay tarifa de retención de IVA vigente el ',
                           DATE_FORMAT(p_fecha, '%Y/%m/%d'),
                           '. Cargue la tarifa oficial de reteIVA vigente en esa fecha en las',
                           ' tablas de referencia')
               ELSE CONCAT('No hay base mínima ni tarifa de retención para "', concepto, '" el ',
                           DATE_FORMAT(p_fecha, '%Y/%m/%d'),
                           '. Cargue el concepto de retención en la fuente vigente en esa fecha',
                           ' en las tablas de referencia')
             END
                     FROM tt_retenciones WHERE tope_cta IS NULL OR por_cta IS NULL
                    ORDER BY orden LIMIT 1)
      INTO v_falta;
    IF v_falta IS NOT NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_falta;
    END IF;

    INSERT INTO tt_totales (orden, tmp_tipotot, tmp_porimp, tmp_baseimp, tmp_valor, tmp_cuenta)
    SELECT orden, tipo, por_cta, teskalfredondeo(base_ret, 2),
           -teskalfredondeo(base_ret * por_cta / 100, 2), IF(v_cta, cuenta, '')
      FROM tt_retenciones
     WHERE por_cta > 0 AND base_tope > 0 AND base_tope >= tope_cta;
  END IF;

  SELECT IFNULL(MAX(a.are_por), 0), IFNULL(MAX(a.are_puc_anticipo), ''),
         IFNULL(MAX(a.are_puc_autoret), '')
    INTO v_are_por, v_are_ant, v_are_ret
    FROM empresas e JOIN mae_autoret_especial a ON a.empresa = e.cod
   WHERE e.cod = p_empresa AND e.autoret = 1;
  IF v_are_por > 0 THEN
    INSERT INTO tt_totales (orden, tmp_tipotot, tmp_porimp, tmp_baseimp, tmp_valor, tmp_oculto,
                            tmp_cuenta)
    SELECT 6, 'Aticipo Renta Art365', v_are_por, teskalfredondeo(SUM(base), 2),
           -teskalfredondeo(SUM(base) * v_are_por / 100, 2), 1, IF(v_cta, v_are_ant, '')
      FROM tt_totales_lineas WHERE autor = 1
    HAVING SUM(base) > 0
    UNION ALL
    SELECT 6, 'AutoRet Especial Art365', v_are_por, teskalfredondeo(SUM(base), 2),
           teskalfredondeo(SUM(base) * v_are_por / 100, 2), 1, IF(v_cta, v_are_ret, '')
      FROM tt_totales_lineas WHERE autor = 1
    HAVING SUM(base) > 0;
  END IF;

  IF v_cta THEN
    INSERT INTO tt_totales (orden, tmp_tipotot, tmp_valor, tmp_oculto, tmp_cuenta)
    SELECT 9, 'Descarga Inventario', teskalfredondeo(SUM(costo), 2), 1, puc_inv
      FROM tt_totales_lineas WHERE inv = 1
     GROUP BY puc_inv HAVING SUM(costo) <> 0
    UNION ALL
    SELECT 10, 'Causa Costo de Ventas', teskalfredondeo(SUM(costo), 2), 1, puc_cos
      FROM tt_totales_lineas WHERE inv = 1
     GROUP BY puc_cos HAVING SUM(costo) <> 0;
  END IF;
END;
