-- The totals of a sales capture (its work lines in tmp_detalle_inv under
-- p_tmp_id, of a capture of p_empresa): p_modo 'F' the form's totals, 'C' the
-- posting's, per account (sp_totales_liquida gives the rows and their rules),
-- 'P' the form's totals without its hidden rows (a quotation's, an order's):
-- only the rows a form shows, all of them summed by the form.
-- A line counts with the sign of its value: a return line subtracts. p_agente,
-- p_sin_tope and p_ica are the customer's TER_AGENTE_RETENEDOR, TER_RF_NOTOPE
-- and TER_RESPONSABLE_ICA; the withholding concepts are those in force on the
-- capture's date. p_origen is the document family ('V' sales, 'I' a
-- quotation's capture); the totals do not depend on it.
CREATE OR REPLACE PROCEDURE sp_totales_tmpven(
    IN p_empresa INT UNSIGNED, IN p_anio SMALLINT UNSIGNED, IN p_tmp_id BIGINT UNSIGNED,
    IN p_origen CHAR(1), IN p_modo CHAR(1), IN p_agente TINYINT, IN p_sin_tope TINYINT,
    IN p_ica TINYINT)
  MODIFIES SQL DATA
BEGIN
  DECLARE v_fecha DATE;
  DECLARE v_lineas LONGTEXT;
  DECLARE v_gcl BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_gcl;
    RESIGNAL;
  END;
  -- Every read of the capture and the masters is a plain read (SELECT ...
  -- INTO), and the work tables are filled from what was read: a read feeding
  -- an INSERT, or a SET's subquery, would share-lock the rows it reads, and a
  -- session holding a family's, a tax code's or an account's row (sessions
  -- read them) would hold every capture's totals.
  SELECT (SELECT IFNULL(c.tmp_fecha, CURDATE()) FROM tmp_cabeza c
           WHERE c.tmp_id = p_tmp_id AND c.tmp_empresa = p_empresa)
    INTO v_fecha;
  -- The work tables stay in the session between calls: the capture totals
  -- after every line, and a table made again costs more than its rows.
  CREATE TEMPORARY TABLE IF NOT EXISTS tt_totales_lineas (
    base DECIMAL(41,4), desc_neto DECIMAL(43,4), codiva VARCHAR(2) NOT NULL DEFAULT '',
    poriva DECIMAL(5,2) NOT NULL DEFAULT 0, codico VARCHAR(2) NOT NULL DEFAULT '',
    porico DECIMAL(5,2) NOT NULL DEFAULT 0, inv TINYINT UNSIGNED NOT NULL DEFAULT 0,
    costo DECIMAL(41,2), proy VARCHAR(5) NOT NULL DEFAULT '', puc_ingreso VARCHAR(20) NOT NULL,
    puc_vdes VARCHAR(20) NOT NULL, puc_inv VARCHAR(20) NOT NULL, puc_cos VARCHAR(20) NOT NULL,
    puc_ant_renta VARCHAR(20) NOT NULL, por_arta DECIMAL(6,3) NOT NULL,
    tope_arta DECIMAL(16,2) NOT NULL, puc_ant_iva VARCHAR(20) NOT NULL,
    por_aiva DECIMAL(6,3) NOT NULL, tope_aiva DECIMAL(16,2) NOT NULL,
    puc_ant_ica VARCHAR(20) NOT NULL, por_aica DECIMAL(6,3) NOT NULL,
    tope_aica DECIMAL(16,2) NOT NULL, autor DECIMAL(3,0) NOT NULL DEFAULT 0
  ) ENGINE=MEMORY;
  DELETE FROM tt_totales_lineas;
  -- The capture's lines come summed by group (tmp_totales_grupo, kept by the
  -- lines' triggers): every total is a sum over them, rounded after. A
  -- product's accounts are those of the first of its subgroup, group and
  -- family whose contab is 1, the family's when neither of the others is
  -- flagged (sp_cuentas_art reads them alike).
  SET SESSION group_concat_max_len = 1073741824;
  SELECT JSON_ARRAYAGG(JSON_OBJECT(
           'base', CAST(k.base AS CHAR), 'desc_neto', CAST(k.desc_neto AS CHAR),
           'codiva', k.codiva, 'poriva', CAST(k.poriva AS CHAR), 'codico', k.codico,
           'porico', CAST(k.porico AS CHAR), 'inv', k.inv, 'costo', CAST(k.costo AS CHAR),
           'proy', k.proy, 'puc_ingreso', k.puc_ingreso, 'puc_vdes', k.puc_vdes,
           'puc_inv', k.puc_inv, 'puc_cos', k.puc_cos, 'puc_ant_renta', k.puc_ant_renta,
           'por_arta', CAST(IFNULL(arta.puc_por, 0) AS CHAR),
           'tope_arta', CAST(IFNULL(arta.puc_base, 0) AS CHAR), 'puc_ant_iva', k.puc_ant_iva,
           'por_aiva', CAST(IFNULL(aiva.puc_por, 0) AS CHAR),
           'tope_aiva', CAST(IFNULL(aiva.puc_base, 0) AS CHAR), 'puc_ant_ica', k.puc_ant_ica,
           'por_aica', CAST(IFNULL(aica.puc_por, 0) AS CHAR),
           'tope_aica', CAST(IFNULL(aica.puc_base, 0) AS CHAR), 'autor', k.autor))
    INTO v_lineas
      FROM (SELECT l.base, l.desc_neto, l.codiva, l.poriva, l.codico, l.porico, l.inv, l.costo,
                   l.proy, l.autor,
                   IFNULL(IF(s.cod IS NOT NULL, s.puc_ingreso, IF(g.cod IS NOT NULL, g.puc_ingreso, f.puc_ingreso)),
                          '') AS puc_ingreso,
                   IFNULL(IF(s.cod IS NOT NULL, s.puc_vdes, IF(g.cod IS NOT NULL, g.puc_vdes, f.puc_vdes)),
                          '') AS puc_vdes,
                   IFNULL(IF(s.cod IS NOT NULL, s.puc_inv, IF(g.cod IS NOT NULL, g.puc_inv, f.puc_inv)),
                          '') AS puc_inv,
                   IFNULL(IF(s.cod IS NOT NULL, s.puc_cos, IF(g.cod IS NOT NULL, g.puc_cos, f.puc_cos)),
                          '') AS puc_cos,
                   IFNULL(IF(s.cod IS NOT NULL, s.puc_ant_renta, IF(g.cod IS NOT NULL, g.puc_ant_renta, f.puc_ant_renta)),
                          '') AS puc_ant_renta,
                   IFNULL(IF(s.cod IS NOT NULL, s.puc_ant_iva, IF(g.cod IS NOT NULL, g.puc_ant_iva, f.puc_ant_iva)),
                          '') AS puc_ant_iva,
                   IFNULL(IF(s.cod IS NOT NULL, s.puc_ant_ica, IF(g.cod IS NOT NULL, g.puc_ant_ica, f.puc_ant_ica)),
                          '') AS puc_ant_ica
              FROM tmp_totales_grupo l
              JOIN tmp_cabeza c ON c.tmp_id = l.tmp_id AND c.tmp_empresa = p_empresa
              LEFT JOIN mae_prod_sub s ON s.empresa = p_empresa AND s.cod = l.sub
                                      AND s.contab = 1 AND l.con_prod = 1
              LEFT JOIN mae_prod_gru g ON g.empresa = p_empresa AND g.cod = l.gru
                                      AND g.contab = 1 AND l.con_prod = 1
              LEFT JOIN mae_prod_fam f ON f.empresa = p_empresa AND f.cod = l.fam
                                      AND l.con_prod = 1
             WHERE l.tmp_id = p_tmp_id) k
      LEFT JOIN mae_puc arta ON arta.empresa = p_empresa AND arta.puc_ano = p_anio
                            AND arta.puc_cod = RPAD(k.puc_ant_renta, 20, '0')
      LEFT JOIN mae_puc aiva ON aiva.empresa = p_empresa AND aiva.puc_ano = p_anio
                            AND aiva.puc_cod = RPAD(k.puc_ant_iva, 20, '0')
      LEFT JOIN mae_puc aica ON aica.empresa = p_empresa AND aica.puc_ano = p_anio
                            AND aica.puc_cod = RPAD(k.puc_ant_ica, 20, '0');
  SET SESSION group_concat_max_len = v_gcl;
  INSERT INTO tt_totales_lineas
    SELECT j.base, j.desc_neto, j.codiva, j.poriva, j.codico, j.porico, j.inv, j.costo, j.proy,
           j.puc_ingreso, j.puc_vdes, j.puc_inv, j.puc_cos, j.puc_ant_renta, j.por_arta,
           j.tope_arta, j.puc_ant_iva, j.por_aiva, j.tope_aiva, j.puc_ant_ica, j.por_aica,
           j.tope_aica, j.autor
      FROM JSON_TABLE(IFNULL(v_lineas, '[]'), '$[*]' COLUMNS (
             base VARCHAR(70) PATH '$.base', desc_neto VARCHAR(70) PATH '$.desc_neto',
             codiva VARCHAR(100) PATH '$.codiva', poriva VARCHAR(70) PATH '$.poriva',
             codico VARCHAR(100) PATH '$.codico', porico VARCHAR(70) PATH '$.porico',
             inv VARCHAR(70) PATH '$.inv', costo VARCHAR(70) PATH '$.costo',
             proy VARCHAR(100) PATH '$.proy', puc_ingreso VARCHAR(100) PATH '$.puc_ingreso',
             puc_vdes VARCHAR(100) PATH '$.puc_vdes', puc_inv VARCHAR(100) PATH '$.puc_inv',
             puc_cos VARCHAR(100) PATH '$.puc_cos',
             puc_ant_renta VARCHAR(100) PATH '$.puc_ant_renta',
             por_arta VARCHAR(70) PATH '$.por_arta', tope_arta VARCHAR(70) PATH '$.tope_arta',
             puc_ant_iva VARCHAR(100) PATH '$.puc_ant_iva',
             por_aiva VARCHAR(70) PATH '$.por_aiva', tope_aiva VARCHAR(70) PATH '$.tope_aiva',
             puc_ant_ica VARCHAR(100) PATH '$.puc_ant_ica',
             por_aica VARCHAR(70) PATH '$.por_aica', tope_aica VARCHAR(70) PATH '$.tope_aica',
             autor VARCHAR(70) PATH '$.autor')) j;
  CALL sp_totales_liquida(p_empresa, v_fecha, IF(p_modo = 'P', 'F', p_modo), p_agente,
                          p_sin_tope, p_ica);
  SELECT tmp_tipotot, tmp_codimp, tmp_porimp, tmp_baseimp, tmp_valor, tmp_oculto, tmp_cuenta,
         tmp_dproy, tmp_nit_ter
    FROM tt_totales
   WHERE p_modo <> 'P' OR tmp_oculto = 0
   ORDER BY orden, tmp_cuenta, tmp_dproy, tmp_codimp, tmp_porimp, tmp_tipotot, tmp_baseimp;
END;
