-- One row of a price workbook: finds the product by its exact code, else by
-- its main barcode, else by an extra one (mae_prod_bar); a non-blank name
-- replaces art_nombre, a price above 0 replaces its price; a non-empty
-- unification or application list, split at its separator and trimmed,
-- replaces the product's mae_productos_unif or mae_productos_mod rows.
-- A row whose product is not found changes nothing and answers nothing.
-- Commits nothing: the caller holds the workbook in one transaction.
CREATE OR REPLACE PROCEDURE sp_proceso_preciosxls(
    IN p_empresa INT UNSIGNED, IN p_codigo VARCHAR(20), IN p_barras VARCHAR(30),
    IN p_nombre VARCHAR(150),
    IN p_pre1 DECIMAL(14,2), IN p_pre2 DECIMAL(14,2), IN p_pre3 DECIMAL(14,2),
    IN p_pre4 DECIMAL(14,2), IN p_pre5 DECIMAL(14,2), IN p_pre6 DECIMAL(14,2),
    IN p_unif TEXT, IN p_unifsep CHAR(1), IN p_aplica TEXT, IN p_aplicasep CHAR(1))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_codigo VARCHAR(20) DEFAULT NULL;
  DECLARE v_lista TEXT;
  DECLARE v_item VARCHAR(255);
  DECLARE v_pos INT;

  SELECT art_codigo INTO v_codigo FROM mae_productos
   WHERE empresa = p_empresa AND art_codigo = p_codigo LIMIT 1;
  IF v_codigo IS NULL AND p_barras <> '' THEN
    SELECT art_codigo INTO v_codigo FROM mae_productos
     WHERE empresa = p_empresa AND art_barras = p_barras LIMIT 1;
    IF v_codigo IS NULL THEN
      SELECT b.bar_cod INTO v_codigo FROM mae_prod_bar b
        JOIN mae_productos a ON a.empresa = b.empresa AND a.art_codigo = b.bar_cod
       WHERE b.empresa = p_empresa AND b.bar_bar = p_barras LIMIT 1;
    END IF;
  END IF;

  IF v_codigo IS NOT NULL THEN
    UPDATE mae_productos
       SET art_nombre = IF(p_nombre <> '', LEFT(p_nombre, 100), art_nombre),
           art_pre_vta1 = IF(p_pre1 > 0, p_pre1, art_pre_vta1),
           art_pre_vta2 = IF(p_pre2 > 0, p_pre2, art_pre_vta2),
           art_pre_vta3 = IF(p_pre3 > 0, p_pre3, art_pre_vta3),
           art_pre_vta4 = IF(p_pre4 > 0, p_pre4, art_pre_vta4),
           art_pre_vta5 = IF(p_pre5 > 0, p_pre5, art_pre_vta5),
           art_pre_vta6 = IF(p_pre6 > 0, p_pre6, art_pre_vta6)
     WHERE empresa = p_empresa AND art_codigo = v_codigo;

    IF TRIM(p_unif) <> '' THEN
      DELETE FROM mae_productos_unif WHERE empresa = p_empresa AND unif_cod = v_codigo;
      SET v_lista = p_unif;
      WHILE v_lista IS NOT NULL DO
        SET v_pos = LOCATE(p_unifsep, v_lista);
        IF v_pos = 0 THEN
          SET v_item = TRIM(v_lista), v_lista = NULL;
        ELSE
          SET v_item = TRIM(LEFT(v_lista, v_pos - 1)), v_lista = SUBSTRING(v_lista, v_pos + 1);
        END IF;
        IF v_item <> '' THEN
          INSERT IGNORE INTO mae_productos_unif (empresa, unif_cod, unif_unif)
          VALUES (p_empresa, v_codigo, LEFT(v_item, 20));
        END IF;
      END WHILE;
    END IF;

    IF TRIM(p_aplica) <> '' THEN
      DELETE FROM mae_productos_mod WHERE empresa = p_empresa AND mod_cod = v_codigo;
      SET v_lista = p_aplica;
      WHILE v_lista IS NOT NULL DO
        SET v_pos = LOCATE(p_aplicasep, v_lista);
        IF v_pos = 0 THEN
          SET v_item = TRIM(v_lista), v_lista = NULL;
        ELSE
          SET v_item = TRIM(LEFT(v_lista, v_pos - 1)), v_lista = SUBSTRING(v_lista, v_pos + 1);
        END IF;
        IF v_item <> '' THEN
          INSERT IGNORE INTO mae_productos_mod (empresa, mod_cod, mod_mod)
          VALUES (p_empresa, v_codigo, LEFT(v_item, 20));
        END IF;
      END WHILE;
    END IF;
  END IF;
END
