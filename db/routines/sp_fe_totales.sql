-- What an electronic invoice states, worked out once for its CUFE (sp_fe_cufe)
-- and its XML (sp_fe_genxml) so both say the same: header p_cab_id of the year
-- p_anio left in three temporary tables:
--   tt_fe_cab       one row: number, date, time, parties, resolution, software
--                   and the totals, with the CUFE, the CUDE a note would carry,
--                   the software's security code and the QR text (never the
--                   software PIN itself);
--   tt_fe_lineas    one row per line (its product and quantity as the line
--                   row holds them, its base, discount and concept as its
--                   sale row does), the amounts rounded by teskalfredondeo,
--                   the price with the decimals (2 to 6) that make quantity
--                   times price the line's value before its discount, to
--                   the cent, the taxes adding up to their subtotals, and
--                   the principal a line of income for a third party is
--                   sold for (its id, check digit and id kind; 0 for none);
--   tt_fe_impuestos one row per tax and rate ('01' VAT, '04' consumption tax).
-- A line's value is its taxable base net of its own discount, rounded; the
-- invoice's value before taxes is the sum of its lines, each tax the rounded
-- sum of its lines' unrounded tax (as sp_totales_liquida totals it), and the
-- total the value plus the taxes. p_pin is the software PIN, which the
-- program opens from its sealed copy and passes in: the CUDE and the
-- security code are hashed from it here and nothing keeps it; with NULL
-- (the CUFE alone) both stay blank. It never commits.
CREATE OR REPLACE PROCEDURE sp_fe_totales(IN p_anio SMALLINT UNSIGNED, IN p_cab_id INT UNSIGNED,
                                          IN p_pin VARCHAR(512))
  MODIFIES SQL DATA
BEGIN
  DECLARE v_valfac, v_descuentos, v_gravado, v_imp1, v_imp2 DECIMAL(20,2) DEFAULT 0;
  DECLARE v_lineas INT DEFAULT 0;
  IF p_anio IS NULL OR p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tt_fe_cab;
  EXECUTE IMMEDIATE CONCAT(
    'CREATE TEMPORARY TABLE tt_fe_cab AS
       SELECT c.cab_id, c.empresa, c.cab_tip, c.cab_num, c.cab_fec, c.cab_nit,
              CAST(CONCAT(t.com_fac_pref, c.cab_num) AS CHAR(50)) AS numfac,
              CAST(CONCAT(TIME_FORMAT(IFNULL(c.cab_hor, ''00:00:00''), ''%H:%i:%s''), ''-05:00'')
                   AS CHAR(20)) AS horfac,
              t.com_fac_pref AS prefijo, t.com_fac_res AS resolucion, t.com_fac_fec AS res_desde,
              t.com_fac_ven AS res_hasta, t.com_fac_ini AS rango_desde, t.com_fac_fin AS rango_hasta,
              t.com_fe_cltec AS cltec,
              CAST(IFNULL(f.fe_sw_amb, ''2'') AS CHAR(1)) AS ambiente,
              CAST(IFNULL(f.fe_sw_id, '''') AS CHAR(512)) AS sw_id,
              CAST(e.nit AS CHAR(20)) AS nitofe, e.dv AS dvofe, e.clasenit AS claseofe,
              CAST(IF(e.clasenit = ''31'' AND TRIM(e.rsocial) <> '''', e.rsocial,
                      TRIM(CONCAT_WS('' '', NULLIF(TRIM(e.`1apellido`), ''''),
                                     NULLIF(TRIM(e.`2apellido`), ''''),
                                     NULLIF(TRIM(e.`1nombre`), ''''),
                                     NULLIF(TRIM(e.`2nombre`), ''''))))
                   AS CHAR(200)) AS nomofe,
              e.direccion AS dirofe, e.telefono AS telofe, e.email AS mailofe,
              e.departamento AS depofe, e.municipio AS munofe,
              CAST(IFNULL(dof.dep_nombre, '''') AS CHAR(100)) AS depnomofe,
              CAST(IFNULL(mof.mun_nombre, '''') AS CHAR(100)) AS munnomofe,
              e.resp_iva AS ivaofe,
              CAST(c.cab_nit AS CHAR(20)) AS numadq, IFNULL(r.TER_DV, 0) AS dvadq,
              CAST(IFNULL(r.TER_CLASE_NIT, ''13'') AS CHAR(2)) AS claseadq,
              CAST(IFNULL(r.TER_NOMBRE, '''') AS CHAR(100)) AS nomadq,
              CAST(IFNULL(r.TER_DIR, '''') AS CHAR(50)) AS diradq,
              CAST(IFNULL(r.TER_TEL, '''') AS CHAR(20)) AS teladq,
              CAST(IFNULL(r.TER_EMAIL, '''') AS CHAR(60)) AS mailadq,
              CAST(IFNULL(r.TER_DEPTO, '''') AS CHAR(2)) AS depadq,
              CAST(IFNULL(r.TER_MUNI, '''') AS CHAR(3)) AS munadq,
              CAST(IFNULL(dad.dep_nombre, '''') AS CHAR(100)) AS depnomadq,
              CAST(IFNULL(mad.mun_nombre, '''') AS CHAR(100)) AS munnomadq,
              IFNULL(r.TER_RESPONSABLE_IVA, 0) AS ivaadq,
              CAST(0 AS DECIMAL(20,2)) AS valfac, CAST(0 AS DECIMAL(20,2)) AS valimp1,
              CAST(0 AS DECIMAL(20,2)) AS valimp2, CAST(0 AS DECIMAL(20,2)) AS valimp3,
              CAST(0 AS DECIMAL(20,2)) AS valtot, CAST(0 AS DECIMAL(20,2)) AS descuentos,
              CAST(0 AS DECIMAL(20,2)) AS gravado, 0 AS lineas,
              CAST('''' AS CHAR(96)) AS cufe, CAST('''' AS CHAR(96)) AS cude,
              CAST('''' AS CHAR(96)) AS sw_codigo,
              CAST('''' AS CHAR(250)) AS qr_url
         FROM movinv_cab_', p_anio, ' c
         JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip
         JOIN empresas e ON e.cod = c.empresa
         LEFT JOIN fe_config f ON f.empresa = c.empresa
         LEFT JOIN mae_terceros r ON r.TER_NIT = c.cab_nit
         LEFT JOIN ref_departamentos dof ON dof.dep_codigo = e.departamento
         LEFT JOIN ref_municipios mof ON mof.mun_departamento = e.departamento
                                     AND mof.mun_codigo = e.municipio
         LEFT JOIN ref_departamentos dad ON dad.dep_codigo = r.TER_DEPTO
         LEFT JOIN ref_municipios mad ON mad.mun_departamento = r.TER_DEPTO
                                     AND mad.mun_codigo = r.TER_MUNI
        WHERE c.cab_id = ?') USING p_cab_id;
  IF (SELECT COUNT(*) FROM tt_fe_cab) = 0 THEN
    DROP TEMPORARY TABLE tt_fe_cab;
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'No existe la factura, su tipo de comprobante o su empresa';
  END IF;

  DROP TEMPORARY TABLE IF EXISTS tt_fe_lineas;
  EXECUTE IMMEDIATE CONCAT(
    'CREATE TEMPORARY TABLE tt_fe_lineas AS
       SELECT t.*,
              CASE
                WHEN t.cantidad = 0 THEN ''0.00''
                WHEN ABS(t.cantidad * teskalfredondeo(t.bruto / t.cantidad, 2) - t.bruto) < 0.005
                  THEN CAST(CAST(teskalfredondeo(t.bruto / t.cantidad, 2) AS DECIMAL(24,2)) AS CHAR(30))
                WHEN ABS(t.cantidad * teskalfredondeo(t.bruto / t.cantidad, 3) - t.bruto) < 0.005
                  THEN CAST(CAST(teskalfredondeo(t.bruto / t.cantidad, 3) AS DECIMAL(24,3)) AS CHAR(30))
                WHEN ABS(t.cantidad * teskalfredondeo(t.bruto / t.cantidad, 4) - t.bruto) < 0.005
                  THEN CAST(CAST(teskalfredondeo(t.bruto / t.cantidad, 4) AS DECIMAL(24,4)) AS CHAR(30))
                WHEN ABS(t.cantidad * teskalfredondeo(t.bruto / t.cantidad, 5) - t.bruto) < 0.005
                  THEN CAST(CAST(teskalfredondeo(t.bruto / t.cantidad, 5) AS DECIMAL(24,5)) AS CHAR(30))
                ELSE CAST(CAST(teskalfredondeo(t.bruto / t.cantidad, 6) AS DECIMAL(24,6)) AS CHAR(30))
              END AS precio
         FROM (SELECT s.*, CAST(teskalfredondeo(s.base, 2) AS DECIMAL(20,2)) AS valor,
              CAST(teskalfredondeo(s.base * s.poriva / 100, 2) AS DECIMAL(20,2)) AS iva,
              CAST(teskalfredondeo(s.base * s.porico / 100, 2) AS DECIMAL(20,2)) AS inc,
              CAST(teskalfredondeo(s.base, 2) + s.descuento AS DECIMAL(30,10)) AS bruto
         FROM (SELECT v.ven_id AS linea, d.det_cod AS cod,
                      CAST(ABS(d.det_cantidad) AS DECIMAL(16,4)) AS cantidad,
                      CAST(ABS(v.ven_baseimp) AS DECIMAL(24,6)) AS base,
                      CAST(teskalfredondeo(IF(d.det_inciva = 1 OR d.det_incico = 1,
                             teskalfdescneto(v.ven_desc_val, d.det_poriva, d.det_inciva,
                                             d.det_porico, d.det_incico),
                             ABS(v.ven_desc_val)), 2) AS DECIMAL(20,2)) AS descuento,
                      CAST(IF(d.det_codiva = '''', 0, d.det_poriva) AS DECIMAL(5,2)) AS poriva,
                      CAST(IF(d.det_codico = '''', 0, d.det_porico) AS DECIMAL(5,2)) AS porico,
                      CAST(IFNULL(NULLIF(TRIM(a.art_nombre), ''''), d.det_cod) AS CHAR(100))
                        AS nombre,
                      CAST(v.ven_concepto AS CHAR(1500)) AS nota,
                      CAST(IF(IFNULL(a.art_ing_ter, 0) = 1, d.det_mandante, 0) AS UNSIGNED)
                        AS mandante,
                      CAST(IFNULL(m.TER_DV, 0) AS CHAR(1)) AS dvman,
                      CAST(IFNULL(NULLIF(TRIM(m.TER_CLASE_NIT), ''''), ''31'') AS CHAR(2))
                        AS claseman
                 FROM movinv_ven_', p_anio, ' v
                 JOIN movinv_det_', p_anio, ' d ON d.cab_id = v.cab_id AND d.det_id = v.det_id
                 JOIN movinv_cab_', p_anio, ' c ON c.cab_id = v.cab_id
                 LEFT JOIN mae_productos a ON a.empresa = c.empresa AND a.art_codigo = d.det_cod
                 LEFT JOIN mae_terceros m ON m.TER_NIT = d.det_mandante
                WHERE v.cab_id = ?) s) t
        ORDER BY t.linea') USING p_cab_id;

  -- Each line's tax rounded on its own may add up a few cents away from its
  -- rate's subtotal (the rounded sum): the cents of difference go, one each,
  -- to the lines whose rounding moved them most, so the lines add up to it.
  DROP TEMPORARY TABLE IF EXISTS tt_fe_ajuste;
  CREATE TEMPORARY TABLE tt_fe_ajuste AS
    SELECT linea,
           iva + IF(ROW_NUMBER() OVER (PARTITION BY poriva
                                       ORDER BY IF(d_iva >= 0, x_iva - iva, iva - x_iva) DESC,
                                                linea) <= ABS(d_iva) * 100,
                    SIGN(d_iva) * 0.01, 0) AS iva,
           inc + IF(ROW_NUMBER() OVER (PARTITION BY porico
                                       ORDER BY IF(d_inc >= 0, x_inc - inc, inc - x_inc) DESC,
                                                linea) <= ABS(d_inc) * 100,
                    SIGN(d_inc) * 0.01, 0) AS inc
      FROM (SELECT linea, poriva, porico, iva, inc, base * poriva / 100 AS x_iva,
                   base * porico / 100 AS x_inc,
                   teskalfredondeo(SUM(base * poriva / 100) OVER (PARTITION BY poriva), 2)
                     - SUM(iva) OVER (PARTITION BY poriva) AS d_iva,
                   teskalfredondeo(SUM(base * porico / 100) OVER (PARTITION BY porico), 2)
                     - SUM(inc) OVER (PARTITION BY porico) AS d_inc
              FROM tt_fe_lineas) l;
  UPDATE tt_fe_lineas l JOIN tt_fe_ajuste a ON a.linea = l.linea SET l.iva = a.iva, l.inc = a.inc;
  DROP TEMPORARY TABLE tt_fe_ajuste;

  DROP TEMPORARY TABLE IF EXISTS tt_fe_impuestos;
  CREATE TEMPORARY TABLE tt_fe_impuestos (
    esquema CHAR(2) NOT NULL,
    nombre VARCHAR(10) NOT NULL,
    tarifa DECIMAL(5,2) NOT NULL,
    gravable DECIMAL(20,2) NOT NULL,
    impuesto DECIMAL(20,2) NOT NULL
  );
  INSERT INTO tt_fe_impuestos
  SELECT '01', 'IVA', poriva, SUM(valor), teskalfredondeo(SUM(base * poriva / 100), 2)
    FROM tt_fe_lineas WHERE poriva > 0 GROUP BY poriva ORDER BY poriva;
  INSERT INTO tt_fe_impuestos
  SELECT '04', 'INC', porico, SUM(valor), teskalfredondeo(SUM(base * porico / 100), 2)
    FROM tt_fe_lineas WHERE porico > 0 GROUP BY porico ORDER BY porico;

  -- One reference to a temporary table per statement (the server cannot reopen one).
  SELECT IFNULL(SUM(valor), 0), IFNULL(SUM(descuento), 0),
         IFNULL(SUM(IF(poriva > 0 OR porico > 0, valor, 0)), 0), COUNT(*)
    INTO v_valfac, v_descuentos, v_gravado, v_lineas
    FROM tt_fe_lineas;
  SELECT IFNULL(SUM(IF(esquema = '01', impuesto, 0)), 0),
         IFNULL(SUM(IF(esquema = '04', impuesto, 0)), 0)
    INTO v_imp1, v_imp2
    FROM tt_fe_impuestos;
  UPDATE tt_fe_cab
     SET valfac = v_valfac, descuentos = v_descuentos, gravado = v_gravado, lineas = v_lineas,
         valimp1 = v_imp1, valimp2 = v_imp2;
  UPDATE tt_fe_cab SET valtot = valfac + valimp1 + valimp2 + valimp3;
  -- A note's code (its CUDE) is the CUFE's fields with the PIN in place of
  -- the technical key.
  UPDATE tt_fe_cab
     SET cufe = teskalfcufe(numfac, cab_fec, horfac, valfac, valimp1, valimp2, valimp3, valtot,
                            nitofe, numadq, cltec, ambiente),
         cude = IF(p_pin IS NULL, '',
                   teskalfcufe(numfac, cab_fec, horfac, valfac, valimp1, valimp2, valimp3, valtot,
                               nitofe, numadq, p_pin, ambiente)),
         sw_codigo = IF(p_pin IS NULL, '', LOWER(SHA2(CONCAT(sw_id, p_pin, numfac), 384)));
  UPDATE tt_fe_cab
     SET qr_url = CONCAT(IF(ambiente = '1', 'https://catalogo-vpfe.dian.gov.co',
                            'https://catalogo-vpfe-hab.dian.gov.co'),
                         '/document/searchqr?documentkey=', cufe);
END;
