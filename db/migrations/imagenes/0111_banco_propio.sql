-- The image bank moves out of the company database into its own (named by
-- @banco_imagenes, which the migrator sets; db/imagebank makes it), shared by
-- every company database of the server. Each picture gets the bank's next id,
-- so two companies' pictures never meet on one, and every stored picture id
-- is rewritten to it in the same run: the company logo, the products' web
-- images, the employees' photos and the production photographs of each
-- year's lots and of the capture's work lines. An id that names no picture
-- of the company is left 0 (no picture) rather than pointing at another
-- company's in the shared bank. The company's routines read the bank's name
-- from sys_banco_imagenes.
CREATE TABLE IF NOT EXISTS sys_banco_imagenes (
  id TINYINT UNSIGNED NOT NULL PRIMARY KEY,
  nombre VARCHAR(64) NOT NULL
);
REPLACE INTO sys_banco_imagenes (id, nombre) VALUES (1, @banco_imagenes);

-- Each picture's old id and the bank's new one; a run that stopped after
-- copying some copies only the others.
CREATE TABLE IF NOT EXISTS tmp_mapa_bco_img (
  viejo INT UNSIGNED NOT NULL PRIMARY KEY,
  nuevo INT UNSIGNED NOT NULL
);

CREATE OR REPLACE PROCEDURE tmp_mover_banco_imagenes()
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_id INT UNSIGNED;
  DECLARE v_tabla VARCHAR(64);
  DECLARE v_banco VARCHAR(70) DEFAULT CONCAT('`', REPLACE(@banco_imagenes, '`', '``'), '`');
  DECLARE c_img CURSOR FOR
    SELECT i.id FROM bco_img i
     WHERE NOT EXISTS (SELECT 1 FROM tmp_mapa_bco_img m WHERE m.viejo = i.id)
     ORDER BY i.id;
  DECLARE c_lot CURSOR FOR
    SELECT table_name FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^movinv_lot_([0-9]{4}|tpl)$'
     ORDER BY table_name;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

  SET @sql = CONCAT('INSERT INTO ', v_banco, '.bco_img (img_nom, img_tipo, img_datos, ',
                    'crea_usuario, crea_fecha) SELECT img_nom, img_tipo, img_datos, ',
                    'crea_usuario, crea_fecha FROM bco_img WHERE id = ?');
  PREPARE s FROM @sql;
  OPEN c_img;
  leer: LOOP
    FETCH c_img INTO v_id;
    IF v_done THEN LEAVE leer; END IF;
    EXECUTE s USING v_id;
    INSERT INTO tmp_mapa_bco_img (viejo, nuevo) VALUES (v_id, LAST_INSERT_ID());
  END LOOP;
  CLOSE c_img;
  DEALLOCATE PREPARE s;

  SET @sql = CONCAT('INSERT IGNORE INTO ', v_banco, '.bco_cat (cat_nom) ',
                    'SELECT cat_nom FROM bco_cat');
  PREPARE s FROM @sql;
  EXECUTE s;
  DEALLOCATE PREPARE s;
  SET @sql = CONCAT('INSERT IGNORE INTO ', v_banco, '.bco_rel_catimg (rel_img, rel_cat) ',
                    'SELECT m.nuevo, b.id FROM bco_rel_catimg r ',
                    'JOIN tmp_mapa_bco_img m ON m.viejo = r.rel_img ',
                    'JOIN bco_cat c ON c.id = r.rel_cat ',
                    'JOIN ', v_banco, '.bco_cat b ON b.cat_nom = c.cat_nom');
  PREPARE s FROM @sql;
  EXECUTE s;
  DEALLOCATE PREPARE s;

  UPDATE empresas e
     SET e.emp_logoid = IFNULL((SELECT m.nuevo FROM tmp_mapa_bco_img m
                                 WHERE m.viejo = e.emp_logoid), 0)
   WHERE e.emp_logoid <> 0;
  UPDATE mae_productos_web w
     SET w.web_img1 = IFNULL((SELECT m.nuevo FROM tmp_mapa_bco_img m WHERE m.viejo = w.web_img1), 0),
         w.web_img2 = IFNULL((SELECT m.nuevo FROM tmp_mapa_bco_img m WHERE m.viejo = w.web_img2), 0),
         w.web_img3 = IFNULL((SELECT m.nuevo FROM tmp_mapa_bco_img m WHERE m.viejo = w.web_img3), 0),
         w.web_img4 = IFNULL((SELECT m.nuevo FROM tmp_mapa_bco_img m WHERE m.viejo = w.web_img4), 0),
         w.web_img5 = IFNULL((SELECT m.nuevo FROM tmp_mapa_bco_img m WHERE m.viejo = w.web_img5), 0)
   WHERE w.web_img1 <> 0 OR w.web_img2 <> 0 OR w.web_img3 <> 0 OR w.web_img4 <> 0
      OR w.web_img5 <> 0;
  UPDATE nom_mae_empleados p
     SET p.foto = IFNULL((SELECT m.nuevo FROM tmp_mapa_bco_img m WHERE m.viejo = p.foto), 0)
   WHERE p.foto <> 0;
  UPDATE tmp_detalle_lot t
     SET t.tmp_famp1_idimg = IFNULL((SELECT m.nuevo FROM tmp_mapa_bco_img m
                                      WHERE m.viejo = t.tmp_famp1_idimg), 0)
   WHERE t.tmp_famp1_idimg <> 0;

  SET v_done = 0;
  OPEN c_lot;
  lotes: LOOP
    FETCH c_lot INTO v_tabla;
    IF v_done THEN LEAVE lotes; END IF;
    SET @sql = CONCAT('UPDATE `', v_tabla, '` l SET l.lot_famp1_idimg = ',
                      'IFNULL((SELECT m.nuevo FROM tmp_mapa_bco_img m ',
                      'WHERE m.viejo = l.lot_famp1_idimg), 0) WHERE l.lot_famp1_idimg <> 0');
    PREPARE s FROM @sql;
    EXECUTE s;
    DEALLOCATE PREPARE s;
  END LOOP;
  CLOSE c_lot;
END;

CALL tmp_mover_banco_imagenes();
DROP PROCEDURE tmp_mover_banco_imagenes;
DROP TABLE tmp_mapa_bco_img;
DROP TABLE bco_rel_catimg;
DROP TABLE bco_cat;
DROP TABLE bco_img;
