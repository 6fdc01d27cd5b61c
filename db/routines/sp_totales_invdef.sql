-- The tax block of a stored sales document (header p_cab_id of the year
-- p_anio; no row when there is none): the rows the capture's totals gave, worked out by the same engine
-- (sp_totales_liquida) from the stored lines, so the print shows what was
-- captured and posted. Withholdings are the voucher's, not printed here.
-- The lines go to the engine summed by what it groups them by (rates,
-- stock flag, project, self-withholding mark), as the capture's groups do:
-- every total is a sum, so the figures are those of the lines one by one.
CREATE OR REPLACE PROCEDURE sp_totales_invdef(IN p_anio SMALLINT UNSIGNED,
                                              IN p_cab_id INT UNSIGNED, IN p_origen CHAR(1))
  MODIFIES SQL DATA
BEGIN
  DECLARE v_empresa INT UNSIGNED;
  DECLARE v_fecha DATE;
  DECLARE v_gcl BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  -- Its lines are not the capture's: the capture keeps tt_totales_lineas
  -- between calls, so this one never leaves it behind, not even on an error.
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_gcl;
    DROP TEMPORARY TABLE IF EXISTS tt_totales_lineas;
    RESIGNAL;
  END;
  IF p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  SET @tt_empresa = NULL, @tt_fecha = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT empresa, cab_fec INTO @tt_empresa, @tt_fecha FROM movinv_cab_',
                           p_anio, ' WHERE cab_id = ?') USING p_cab_id;
  SET v_empresa = @tt_empresa, v_fecha = @tt_fecha;
  -- The lines and the products are read by a plain read (SELECT ... INTO),
  -- then the work table is made from what was read: a read feeding the
  -- table would share-lock them, and a session holding a product's or a
  -- line's row (sessions read them) would hold the print.
  SET SESSION group_concat_max_len = 1073741824;
  SET @tt_lineas = NULL;
  EXECUTE IMMEDIATE CONCAT(
    'SELECT JSON_ARRAYAGG(JSON_OBJECT(''base'', CAST(g.base AS CHAR),
                                      ''desc_neto'', CAST(g.desc_neto AS CHAR),
                                      ''codiva'', g.codiva, ''poriva'', CAST(g.poriva AS CHAR),
                                      ''codico'', g.codico, ''porico'', CAST(g.porico AS CHAR),
                                      ''inv'', g.inv, ''costo'', CAST(g.costo AS CHAR),
                                      ''proy'', g.proy, ''autor'', g.autor))
       INTO @tt_lineas
       FROM (SELECT
              SUM(IF(v.ven_total < 0, -1, 1) * ABS(v.ven_baseimp)) AS base,
              SUM(IF(v.ven_total < 0, -1, 1) *
                  IF(d.det_inciva = 1 OR d.det_incico = 1,
                     teskalfdescneto(v.ven_desc_val, d.det_poriva, d.det_inciva, d.det_porico,
                                     d.det_incico),
                     ABS(v.ven_desc_val))) AS desc_neto,
              d.det_codiva AS codiva, IF(d.det_codiva = '''', 0, d.det_poriva) AS poriva,
              d.det_codico AS codico, IF(d.det_codico = '''', 0, d.det_porico) AS porico,
              d.det_inv AS inv, SUM(IF(v.ven_total < 0, -1, 1) * ABS(d.det_total)) AS costo,
              d.det_proy AS proy, IFNULL(a.art_habilita_autor, 0) AS autor
         FROM movinv_det_', p_anio, ' d
         JOIN movinv_ven_', p_anio, ' v ON v.cab_id = d.cab_id AND v.det_id = d.det_id
         JOIN movinv_cab_', p_anio, ' c ON c.cab_id = d.cab_id
         LEFT JOIN mae_productos a ON a.empresa = c.empresa AND a.art_codigo = d.det_cod
        WHERE d.cab_id = ?
        GROUP BY codiva, poriva, codico, porico, inv, proy, autor) g') USING p_cab_id;
  SET SESSION group_concat_max_len = v_gcl;
  DROP TEMPORARY TABLE IF EXISTS tt_totales_lineas;
  CREATE TEMPORARY TABLE tt_totales_lineas ENGINE=MEMORY AS
    SELECT j.base, j.desc_neto, j.codiva, j.poriva, j.codico, j.porico, j.inv, j.costo, j.proy,
           '' AS puc_ingreso, '' AS puc_vdes, '' AS puc_inv, '' AS puc_cos, '' AS puc_ant_renta,
           0 AS por_arta, 0 AS tope_arta, '' AS puc_ant_iva, 0 AS por_aiva, 0 AS tope_aiva,
           '' AS puc_ant_ica, 0 AS por_aica, 0 AS tope_aica, j.autor
      FROM JSON_TABLE(IFNULL(@tt_lineas, '[]'), '$[*]' COLUMNS (
             base DECIMAL(41,4) PATH '$.base', desc_neto DECIMAL(43,4) PATH '$.desc_neto',
             codiva VARCHAR(100) PATH '$.codiva', poriva DECIMAL(5,2) PATH '$.poriva',
             codico VARCHAR(100) PATH '$.codico', porico DECIMAL(5,2) PATH '$.porico',
             inv TINYINT UNSIGNED PATH '$.inv', costo DECIMAL(41,2) PATH '$.costo',
             proy VARCHAR(100) PATH '$.proy', autor DECIMAL(3,0) PATH '$.autor')) j;
  CALL sp_totales_liquida(IFNULL(v_empresa, 0), IFNULL(v_fecha, CURDATE()), 'F', 0, 0, 0);
  DROP TEMPORARY TABLE tt_totales_lineas;
  SELECT tmp_tipotot, tmp_codimp, tmp_porimp, tmp_baseimp, tmp_valor
    FROM tt_totales WHERE tmp_oculto = 0
   ORDER BY orden, tmp_codimp, tmp_porimp;
  DROP TEMPORARY TABLE tt_totales;
END;
