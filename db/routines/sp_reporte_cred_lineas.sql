-- The lines of a credit's letters (company, credit id), one finished line of
-- the report data file per row, column cred_lin, in this order: the company
-- (|EMPRESA|name|nit|dv|address|phone|city|email|) and its logo as the
-- session exported it beside the data files (|LOGOEMP|path|), the credit
-- (|CREDITO|number|date|value|instalments|rate|state|policy|), the debtor and
-- each co-debtor (|DEUDOR| and |CODEUDOR|, then nit|dv|name|address|phone|
-- city|email|), the guarantee (|GARANTIA|product|make|line|serial|engine|
-- chassis|colour|model|plate|dealer|) and the instalments (|CUOTA|number|
-- due date|value|capital|interest|balance|). Amounts with thousands points.
-- A credit of another company, or none, gives no rows. Called by the letter
-- procedures sp_reporte_cred_carta1 to sp_reporte_cred_carta3.
CREATE OR REPLACE PROCEDURE sp_reporte_cred_lineas(IN p_empresa INT UNSIGNED,
                                                   IN p_credito BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_logo BIGINT UNSIGNED DEFAULT 0;
  -- The logo's name from the image bank's own database (sys_banco_imagenes).
  SET @cred_logo_nom = NULL;
  SELECT e.emp_logoid INTO v_logo
    FROM cred_creditos_cab c JOIN empresas e ON e.cod = c.empresa
   WHERE c.empresa = p_empresa AND c.id1 = p_credito LIMIT 1;
  IF IFNULL(v_logo, 0) <> 0 THEN
    SET @cred_logo_id = v_logo % 1000000000;
    SET @sql = CONCAT('SELECT img_nom INTO @cred_logo_nom FROM `',
                      REPLACE((SELECT nombre FROM sys_banco_imagenes WHERE id = 1), '`', '``'),
                      '`.bco_img WHERE id = ?');
    PREPARE s FROM @sql;
    EXECUTE s USING @cred_logo_id;
    DEALLOCATE PREPARE s;
  END IF;
  SELECT x.cred_lin FROM (
    SELECT 1 AS orden, 0 AS sub,
           CONCAT('|EMPRESA|', e.rsocial, '|', e.nit, '|', e.dv, '|', e.direccion, '|',
                  e.telefono, '|', IFNULL(m.mun_nombre, ''), '|', e.email, '|') AS cred_lin
      FROM cred_creditos_cab c
      JOIN empresas e ON e.cod = c.empresa
      LEFT JOIN ref_municipios m ON m.mun_departamento = e.departamento
                                AND m.mun_codigo = e.municipio
     WHERE c.empresa = p_empresa AND c.id1 = p_credito
    UNION ALL
    SELECT 2, 0, CONCAT('|LOGOEMP|../teskalimg/',
                        SUBSTRING_INDEX(SUBSTRING_INDEX(TRIM(@cred_logo_nom), '\\', -1), '/', -1),
                        '|')
      FROM DUAL
     WHERE @cred_logo_nom IS NOT NULL
    UNION ALL
    SELECT 3, 0,
           CONCAT('|CREDITO|', c.id1, '|', c.cred_fecha, '|', FORMAT(c.cred_valcred, 0, 'de_DE'),
                  '|', c.cred_cuotas, '|', FORMAT(c.cred_tasa, 2, 'de_DE'), '|',
                  CASE c.cred_estado WHEN 'A' THEN 'Activo' WHEN 'C' THEN 'Castigado'
                       WHEN 'B' THEN 'Abogado' WHEN 'R' THEN 'Retirado' WHEN 'P' THEN 'Pagado'
                       WHEN 'N' THEN 'Anulado' ELSE '' END, '|', IFNULL(p.pol_nom, ''), '|')
      FROM cred_creditos_cab c
      LEFT JOIN cred_pol_cab p ON p.pol_id = c.cred_accionista
     WHERE c.empresa = p_empresa AND c.id1 = p_credito
    UNION ALL
    SELECT 4, d.k,
           CONCAT(IF(d.k = 0, '|DEUDOR|', '|CODEUDOR|'), t.TER_NIT, '|', t.TER_DV, '|',
                  t.TER_NOMBRE, '|', t.TER_DIR, '|', t.TER_TEL, '|', t.mun_nombre, '|',
                  t.TER_EMAIL, '|')
      FROM cred_creditos_cab c
      JOIN (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) d
      JOIN vterceros t ON t.TER_NIT = ELT(d.k + 1, c.cred_deudor, c.cred_codeudor1,
                                          c.cred_codeudor2, c.cred_codeudor3)
     WHERE c.empresa = p_empresa AND c.id1 = p_credito AND t.TER_NIT <> 0
    UNION ALL
    SELECT 5, g.id1,
           CONCAT('|GARANTIA|', g.gar_prod, '|', g.gar_marca, '|', g.gar_linea, '|',
                  g.gar_serie, '|', g.gar_motor, '|', g.gar_chasis, '|', g.gar_color, '|',
                  g.gar_anom, '|', g.gar_placa, '|', g.gar_proveedor, '|')
      FROM cred_creditos_cab c
      JOIN cred_creditos_gar g ON g.cred_id = c.id1
     WHERE c.empresa = p_empresa AND c.id1 = p_credito
    UNION ALL
    SELECT 6, q.cred_cuota,
           CONCAT('|CUOTA|', q.cred_cuota, '|', q.cred_feccta, '|',
                  FORMAT(q.cred_valcta, 0, 'de_DE'), '|', FORMAT(IFNULL(q.cred_cap, 0), 0, 'de_DE'),
                  '|', FORMAT(IFNULL(q.cred_int, 0), 0, 'de_DE'), '|',
                  FORMAT(q.cred_sf, 0, 'de_DE'), '|')
      FROM cred_creditos_cab c
      JOIN cred_creditos_det q ON q.cred_id = c.id1
     WHERE c.empresa = p_empresa AND c.id1 = p_credito
  ) x
  ORDER BY x.orden, x.sub;
END;
