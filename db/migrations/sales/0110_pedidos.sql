-- Customer orders: the measures of a line sold by measures (captured in
-- tmp_detalle_med, stored per year in movinv_med_YYYY), the stored sale row a
-- work line stands for when a stored order is changed, and the order's
-- production and delivery state that the order monitor advances.

CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD COLUMN IF NOT EXISTS cab_estado_fab VARCHAR(10) NOT NULL DEFAULT ''''');

CREATE TABLE IF NOT EXISTS movinv_med_tpl (
  med_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  det_id INT UNSIGNED NOT NULL,
  med_cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  med_ancho DECIMAL(14,4) NOT NULL DEFAULT 0,
  med_ancho_min DECIMAL(14,4) NOT NULL DEFAULT 0,
  med_alto DECIMAL(14,4) NOT NULL DEFAULT 0,
  med_alto_min DECIMAL(14,4) NOT NULL DEFAULT 0,
  med_m2 DECIMAL(14,4) NOT NULL DEFAULT 0,
  med_mando VARCHAR(20) NOT NULL DEFAULT '',
  med_apertura VARCHAR(20) NOT NULL DEFAULT '',
  med_nlam INT UNSIGNED NOT NULL DEFAULT 0,
  med_clam VARCHAR(20) NOT NULL DEFAULT '',
  med_colorr VARCHAR(30) NOT NULL DEFAULT '',
  med_observa VARCHAR(200) NOT NULL DEFAULT '',
  KEY ix_movinv_med_linea (cab_id, det_id)
);

-- The measures dialog writes a row before its line exists (tmp_id and
-- tmp_id_det null); adding the line ties the row to it. A capture's rows go
-- with its header, a line's with its line.
CREATE TABLE IF NOT EXISTS tmp_detalle_med (
  tmp_id_med INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_id INT UNSIGNED NULL,
  tmp_id_det INT UNSIGNED NULL,
  tmp_cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  tmp_ancho DECIMAL(14,4) NOT NULL DEFAULT 0,
  tmp_ancho_min DECIMAL(14,4) NOT NULL DEFAULT 0,
  tmp_alto DECIMAL(14,4) NOT NULL DEFAULT 0,
  tmp_alto_min DECIMAL(14,4) NOT NULL DEFAULT 0,
  tmp_m2 DECIMAL(14,4) NOT NULL DEFAULT 0,
  tmp_mando VARCHAR(20) NOT NULL DEFAULT '',
  tmp_apertura VARCHAR(20) NOT NULL DEFAULT '',
  tmp_nlam INT UNSIGNED NOT NULL DEFAULT 0,
  tmp_clam VARCHAR(20) NOT NULL DEFAULT '',
  tmp_colorr VARCHAR(30) NOT NULL DEFAULT '',
  tmp_observa VARCHAR(200) NOT NULL DEFAULT '',
  KEY ix_tmp_detalle_med_linea (tmp_id, tmp_id_det),
  KEY ix_tmp_detalle_med_det (tmp_id_det),
  CONSTRAINT fk_tmp_detalle_med_cabeza FOREIGN KEY (tmp_id)
    REFERENCES tmp_cabeza (tmp_id) ON DELETE CASCADE,
  CONSTRAINT fk_tmp_detalle_med_linea FOREIGN KEY (tmp_id_det)
    REFERENCES tmp_detalle_inv (tmp_id_det) ON DELETE CASCADE
);

ALTER TABLE tmp_detalle_inv
  ADD COLUMN IF NOT EXISTS tmp_id_lven INT UNSIGNED NOT NULL DEFAULT 0 AFTER tmp_id_ldet;

-- Years made before the measures' template get their table.
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_anio INT;
  DECLARE c CURSOR FOR
    SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^movinv_cab_[0-9]{4}$'
     ORDER BY 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  anios: LOOP
    FETCH c INTO v_anio;
    IF v_fin THEN LEAVE anios; END IF;
    CALL sp_crear_tablas_anio(v_anio);
  END LOOP;
  CLOSE c;
END;
