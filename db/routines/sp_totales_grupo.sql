-- The capture's lines summed by what the tax engine groups them by (the
-- product's family, group, subgroup and self-withholding mark, tax codes and rates, stock flag
-- and project), one row of tmp_totales_grupo per group, so the totals read a
-- handful of rows instead of every line. The triggers of tmp_detalle_inv move
-- it with each line written, in the line's own transaction; sums of decimals
-- are exact, so a group holds what summing its lines again would give.

-- One line into (p_paso 1) or out of (p_paso -1) its group of capture
-- p_tmp_id; a group left without lines goes.
CREATE OR REPLACE PROCEDURE sp_totales_grupo_mover(
    IN p_tmp_id INT UNSIGNED, IN p_cod VARCHAR(20), IN p_codiva VARCHAR(2),
    IN p_poriva DECIMAL(5,2), IN p_codico VARCHAR(2), IN p_porico DECIMAL(5,2),
    IN p_inv TINYINT UNSIGNED, IN p_proy VARCHAR(5), IN p_valort DECIMAL(16,2),
    IN p_baseimp DECIMAL(18,4), IN p_valdesc DECIMAL(18,2), IN p_inciva TINYINT UNSIGNED,
    IN p_incico TINYINT UNSIGNED, IN p_total DECIMAL(18,2), IN p_paso TINYINT)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
mover: BEGIN
  DECLARE v_con_prod TINYINT DEFAULT 0;
  DECLARE v_fam VARCHAR(20) DEFAULT '';
  DECLARE v_gru VARCHAR(20) DEFAULT '';
  DECLARE v_sub VARCHAR(20) DEFAULT '';
  DECLARE v_autor TINYINT UNSIGNED DEFAULT 0;
  DECLARE v_signo TINYINT DEFAULT IF(p_valort < 0, -1, 1) * p_paso;
  DECLARE v_poriva DECIMAL(5,2) DEFAULT IF(p_codiva = '', 0, p_poriva);
  DECLARE v_porico DECIMAL(5,2) DEFAULT IF(p_codico = '', 0, p_porico);
  -- A code that is not a product groups apart, with no family.
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_con_prod = 0;
  -- A line whose capture's header is gone (an order's, kept when it closed)
  -- has no groups left to move.
  IF NOT EXISTS (SELECT 1 FROM tmp_cabeza WHERE tmp_id = p_tmp_id) THEN
    LEAVE mover;
  END IF;
  SELECT 1, a.art_fam, a.art_gru, a.art_sub, a.art_habilita_autor
    INTO v_con_prod, v_fam, v_gru, v_sub, v_autor
    FROM tmp_cabeza c JOIN mae_productos a ON a.empresa = c.tmp_empresa AND a.art_codigo = p_cod
   WHERE c.tmp_id = p_tmp_id;
  INSERT INTO tmp_totales_grupo (tmp_id, con_prod, fam, gru, sub, autor, codiva, poriva, codico,
                                 porico, inv, proy, lineas, base, desc_neto, costo)
  VALUES (p_tmp_id, v_con_prod, v_fam, v_gru, v_sub, v_autor, p_codiva, v_poriva, p_codico, v_porico, p_inv,
          p_proy, p_paso, v_signo * ABS(p_baseimp),
          v_signo * IF(p_inciva = 1 OR p_incico = 1,
                       teskalfdescneto(IFNULL(p_valdesc, 0), p_poriva, p_inciva, p_porico,
                                       p_incico),
                       ABS(IFNULL(p_valdesc, 0))),
          v_signo * ABS(p_total))
  ON DUPLICATE KEY UPDATE lineas = lineas + VALUES(lineas), base = base + VALUES(base),
                          desc_neto = desc_neto + VALUES(desc_neto),
                          costo = costo + VALUES(costo);
  IF p_paso < 0 THEN
    DELETE FROM tmp_totales_grupo
     WHERE tmp_id = p_tmp_id AND con_prod = v_con_prod AND fam = v_fam AND gru = v_gru
       AND sub = v_sub AND autor = v_autor
       AND codiva = p_codiva AND poriva = v_poriva AND codico = p_codico AND porico = v_porico
       AND inv = p_inv AND proy = p_proy AND lineas <= 0;
  END IF;
END;

-- The groups of capture p_tmp_id summed again from its lines. A save that
-- writes its work rows as a save's (tmp_grabacion 1, which the line triggers
-- leave to it) calls it once they are written.
CREATE OR REPLACE PROCEDURE sp_totales_grupos_captura(IN p_tmp_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_grupos LONGTEXT;
  DECLARE v_gcl BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_gcl;
    RESIGNAL;
  END;
  -- The lines and their products are read by a plain read (SELECT ... INTO),
  -- then the groups written from what was read: a read feeding the INSERT
  -- would share-lock the products' rows, and a session holding one (sessions
  -- read them) would hold every save of a capture that sells it.
  SET SESSION group_concat_max_len = 1073741824;
  SELECT JSON_ARRAYAGG(JSON_OBJECT('con_prod', g.con_prod, 'fam', g.fam, 'gru', g.gru,
                                   'sub', g.sub, 'autor', g.autor, 'codiva', g.codiva,
                                   'poriva', CAST(g.poriva AS CHAR), 'codico', g.codico,
                                   'porico', CAST(g.porico AS CHAR), 'inv', g.inv, 'proy', g.proy,
                                   'lineas', g.lineas, 'base', CAST(g.base AS CHAR),
                                   'desc_neto', CAST(g.desc_neto AS CHAR),
                                   'costo', CAST(g.costo AS CHAR)))
    INTO v_grupos
    FROM (SELECT a.art_codigo IS NOT NULL AS con_prod, IFNULL(a.art_fam, '') AS fam,
                 IFNULL(a.art_gru, '') AS gru, IFNULL(a.art_sub, '') AS sub,
                 IFNULL(a.art_habilita_autor, 0) AS autor, d.tmp_codiva AS codiva,
                 IF(d.tmp_codiva = '', 0, d.tmp_poriva) AS poriva, d.tmp_codico AS codico,
                 IF(d.tmp_codico = '', 0, d.tmp_porico) AS porico, d.tmp_inv AS inv,
                 d.tmp_dproy AS proy, COUNT(*) AS lineas,
                 SUM(IF(d.tmp_valort < 0, -1, 1) * ABS(d.tmp_baseimp)) AS base,
                 SUM(IF(d.tmp_valort < 0, -1, 1) *
                     IF(d.tmp_inciva = 1 OR d.tmp_incico = 1,
                        teskalfdescneto(IFNULL(d.tmp_valdesc, 0), d.tmp_poriva, d.tmp_inciva,
                                        d.tmp_porico, d.tmp_incico),
                        ABS(IFNULL(d.tmp_valdesc, 0)))) AS desc_neto,
                 SUM(IF(d.tmp_valort < 0, -1, 1) * ABS(d.tmp_total)) AS costo
            FROM tmp_detalle_inv d
            JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id
            LEFT JOIN mae_productos a ON a.empresa = c.tmp_empresa AND a.art_codigo = d.tmp_cod
           WHERE d.tmp_id = p_tmp_id
           GROUP BY d.tmp_id, con_prod, fam, gru, sub, autor, codiva, poriva, codico, porico, inv,
                    proy) g;
  SET SESSION group_concat_max_len = v_gcl;
  DELETE FROM tmp_totales_grupo WHERE tmp_id = p_tmp_id;
  INSERT INTO tmp_totales_grupo (tmp_id, con_prod, fam, gru, sub, autor, codiva, poriva, codico,
                                 porico, inv, proy, lineas, base, desc_neto, costo)
  SELECT p_tmp_id, j.con_prod, j.fam, j.gru, j.sub, j.autor, j.codiva, j.poriva, j.codico,
         j.porico, j.inv, j.proy, j.lineas, j.base, j.desc_neto, j.costo
    FROM JSON_TABLE(IFNULL(v_grupos, '[]'), '$[*]' COLUMNS (
           con_prod VARCHAR(70) PATH '$.con_prod', fam VARCHAR(100) PATH '$.fam',
           gru VARCHAR(100) PATH '$.gru', sub VARCHAR(100) PATH '$.sub',
           autor VARCHAR(70) PATH '$.autor', codiva VARCHAR(100) PATH '$.codiva',
           poriva VARCHAR(70) PATH '$.poriva', codico VARCHAR(100) PATH '$.codico',
           porico VARCHAR(70) PATH '$.porico', inv VARCHAR(70) PATH '$.inv',
           proy VARCHAR(100) PATH '$.proy', lineas VARCHAR(70) PATH '$.lineas',
           base VARCHAR(70) PATH '$.base', desc_neto VARCHAR(70) PATH '$.desc_neto',
           costo VARCHAR(70) PATH '$.costo')) j;
END;

-- The groups summed again from the lines, for the captures of company
-- p_empresa that hold product p_cod (both NULL: every capture): a product's
-- family, group, subgroup or mark changed under lines already captured.
CREATE OR REPLACE PROCEDURE sp_totales_grupos_rehacer(IN p_empresa INT UNSIGNED,
                                                      IN p_cod VARCHAR(20))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_id INT UNSIGNED;
  DECLARE v_fin TINYINT DEFAULT 0;
  DECLARE c_capturas CURSOR FOR
    SELECT t.tmp_id FROM tmp_cabeza t
     WHERE (p_empresa IS NULL OR t.tmp_empresa = p_empresa)
       AND (p_cod IS NULL OR t.tmp_id IN (SELECT d.tmp_id FROM tmp_detalle_inv d
                                           WHERE d.tmp_cod = p_cod));
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c_capturas;
  capturas: LOOP
    FETCH c_capturas INTO v_id;
    IF v_fin THEN
      LEAVE capturas;
    END IF;
    CALL sp_totales_grupos_captura(v_id);
  END LOOP;
  CLOSE c_capturas;
END;
