-- The tickets captured with the travel agency's lines: a header per saved
-- ticket (its passenger, route text and total), its legs and its values.
-- A line keeps its ticket's id (tmp_detalle_inv.tmp_id_tiquete); legs and
-- values go with their header.
CREATE TABLE IF NOT EXISTS tmp_tkt_cab (
  tmp_tkt_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_tkt_gds TINYINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_tkt_prov BIGINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_tkt_serie VARCHAR(5) NOT NULL DEFAULT '',
  tmp_tkt_num VARCHAR(15) NOT NULL DEFAULT '',
  tmp_tkt_res VARCHAR(20) NOT NULL DEFAULT '',
  tmp_tkt_resfec VARCHAR(10) NOT NULL DEFAULT '',
  tmp_tkt_conv VARCHAR(50) NOT NULL DEFAULT '',
  tmp_tkt_pasid VARCHAR(20) NOT NULL DEFAULT '',
  tmp_tkt_pasap VARCHAR(100) NOT NULL DEFAULT '',
  tmp_tkt_pasno VARCHAR(100) NOT NULL DEFAULT '',
  tmp_tkt_ruta VARCHAR(25) NOT NULL DEFAULT '',
  tmp_tkt_total DECIMAL(16,2) UNSIGNED NOT NULL DEFAULT 0,
  tmp_tkt_trm DECIMAL(12,2) UNSIGNED NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS tmp_tkt_ruta (
  tmp_tkt_ruta_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_tkt_id INT UNSIGNED NOT NULL,
  tmp_tkt_origen VARCHAR(5) NOT NULL DEFAULT '',
  tmp_tkt_destino VARCHAR(5) NOT NULL DEFAULT '',
  tmp_tkt_fecha VARCHAR(10) NOT NULL DEFAULT '',
  tmp_tkt_clase VARCHAR(2) NOT NULL DEFAULT '',
  tmp_tkt_vuelo VARCHAR(10) NOT NULL DEFAULT '',
  CONSTRAINT fk_tmp_tkt_ruta_cab FOREIGN KEY (tmp_tkt_id) REFERENCES tmp_tkt_cab (tmp_tkt_id)
    ON DELETE CASCADE
);

CREATE TABLE IF NOT EXISTS tmp_tkt_det (
  tmp_tkt_det_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_tkt_id INT UNSIGNED NOT NULL,
  tmp_tkt_cod VARCHAR(20) NOT NULL DEFAULT '',
  tmp_tkt_bas TINYINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_tkt_porc DECIMAL(6,3) UNSIGNED NOT NULL DEFAULT 0,
  tmp_tkt_val DECIMAL(16,2) UNSIGNED NOT NULL DEFAULT 0,
  tmp_tkt_it TINYINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_tkt_civa VARCHAR(2) NOT NULL DEFAULT '',
  tmp_tkt_piva DECIMAL(4,2) UNSIGNED NOT NULL DEFAULT 0,
  tmp_tkt_iiva TINYINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_tkt_us DECIMAL(16,2) UNSIGNED NOT NULL DEFAULT 0,
  CONSTRAINT fk_tmp_tkt_det_cab FOREIGN KEY (tmp_tkt_id) REFERENCES tmp_tkt_cab (tmp_tkt_id)
    ON DELETE CASCADE
);
