-- The invoice capture's work rows: the header the first stored line creates,
-- its lines with their serials, lots and project distribution, and the rows
-- through which the serial and lot pickers hand a pick over. Deleting a
-- capture's header removes every row of the capture.

-- A price policy's rows: a payment form and the surcharge it takes, from an
-- initial to a final percent over the days financed.
ALTER TABLE mae_polprec
  ADD COLUMN IF NOT EXISTS pol_fpago VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS pol_rec_ini DECIMAL(5,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pol_rec_fin DECIMAL(5,2) NOT NULL DEFAULT 0;

-- The header as the invoice save reads it.
ALTER TABLE tmp_cabeza
  ADD COLUMN IF NOT EXISTS tmp_nit BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_conc VARCHAR(500) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_tdoc VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_tnum VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_tven DATE NULL,
  ADD COLUMN IF NOT EXISTS tmp_suc VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_cen VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_proy VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_zon VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_ven BIGINT UNSIGNED NOT NULL DEFAULT 0;

-- A line's key is its detail id; every figure the line procedures store.
ALTER TABLE tmp_detalle_inv
  CHANGE COLUMN IF EXISTS tmp_reg tmp_id_det INT UNSIGNED NOT NULL AUTO_INCREMENT,
  ADD COLUMN IF NOT EXISTS tmp_id_ldet INT UNSIGNED NOT NULL DEFAULT 0 AFTER tmp_id,
  ADD COLUMN IF NOT EXISTS tmp_valoru DECIMAL(16,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_valort DECIMAL(16,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_pordesc VARCHAR(14) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_codiva VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_poriva DECIMAL(5,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_inciva TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_comenta VARCHAR(1500) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_inv TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_ser TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_lot TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_codico VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tmp_porico DECIMAL(5,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_incico TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_baseimp DECIMAL(18,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_peso DECIMAL(18,4) NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tmp_dproy VARCHAR(5) NOT NULL DEFAULT '';

-- Lines left behind by a capture whose header is gone would block the key.
DELETE d FROM tmp_detalle_inv d
  LEFT JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id
  WHERE c.tmp_id IS NULL;

ALTER TABLE tmp_detalle_inv
  ADD CONSTRAINT fk_tmp_detalle_inv_cabeza FOREIGN KEY IF NOT EXISTS (tmp_id)
    REFERENCES tmp_cabeza (tmp_id) ON DELETE CASCADE;

-- One row per serial of a line.
CREATE TABLE IF NOT EXISTS tmp_detalle_ser (
  tmp_reg INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_id INT UNSIGNED NOT NULL,
  tmp_id_det INT UNSIGNED NOT NULL,
  tmp_serie VARCHAR(30) NOT NULL DEFAULT '',
  tmp_marca VARCHAR(20) NOT NULL DEFAULT '',
  tmp_motor VARCHAR(20) NOT NULL DEFAULT '',
  tmp_chasis VARCHAR(20) NOT NULL DEFAULT '',
  tmp_color VARCHAR(20) NOT NULL DEFAULT '',
  tmp_anof SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_anom SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_tmp_detalle_ser_linea (tmp_id, tmp_id_det),
  KEY ix_tmp_detalle_ser_det (tmp_id_det),
  CONSTRAINT fk_tmp_detalle_ser_linea FOREIGN KEY (tmp_id_det)
    REFERENCES tmp_detalle_inv (tmp_id_det) ON DELETE CASCADE
);

-- One row per production lot of a line, with the quantity taken from it. The
-- tmp_famp1_ columns carry the order captures' per-line family parameters.
CREATE TABLE IF NOT EXISTS tmp_detalle_lot (
  tmp_reg INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_id INT UNSIGNED NOT NULL,
  tmp_id_det INT UNSIGNED NOT NULL,
  tmp_lote VARCHAR(30) NOT NULL DEFAULT '',
  tmp_fecprod DATE NULL,
  tmp_fecven DATE NULL,
  tmp_cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  tmp_famp1_id INT UNSIGNED NOT NULL DEFAULT 0,
  tmp_famp1_tip VARCHAR(5) NOT NULL DEFAULT '',
  tmp_famp1_texto VARCHAR(200) NOT NULL DEFAULT '',
  tmp_famp1_check TINYINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_famp1_combo VARCHAR(100) NOT NULL DEFAULT '',
  tmp_famp1_idimg INT UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_tmp_detalle_lot_linea (tmp_id, tmp_id_det),
  KEY ix_tmp_detalle_lot_det (tmp_id_det),
  CONSTRAINT fk_tmp_detalle_lot_linea FOREIGN KEY (tmp_id_det)
    REFERENCES tmp_detalle_inv (tmp_id_det) ON DELETE CASCADE
);

-- A line's distribution over accounts, projects and third parties.
CREATE TABLE IF NOT EXISTS tmp_detalle_proy (
  tmp_reg INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_id INT UNSIGNED NOT NULL,
  tmp_id_det INT UNSIGNED NOT NULL,
  tmp_cuenta VARCHAR(20) NOT NULL DEFAULT '',
  tmp_cod_proy VARCHAR(5) NOT NULL DEFAULT '',
  tmp_nit BIGINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_valor DECIMAL(18,2) NOT NULL DEFAULT 0,
  KEY ix_tmp_detalle_proy_linea (tmp_id, tmp_id_det),
  KEY ix_tmp_detalle_proy_det (tmp_id_det),
  CONSTRAINT fk_tmp_detalle_proy_linea FOREIGN KEY (tmp_id_det)
    REFERENCES tmp_detalle_inv (tmp_id_det) ON DELETE CASCADE
);

-- A pick of the serial or lot picker, under the key the caller puts where
-- the record names the hand-over (unique per pick): the caller copies the
-- pick's rows to its line in one statement and deletes them.
CREATE TABLE IF NOT EXISTS tmp_sel_ser (
  tmp_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_sel VARCHAR(50) NOT NULL,
  tmp_serie VARCHAR(30) NOT NULL DEFAULT '',
  tmp_marca VARCHAR(20) NOT NULL DEFAULT '',
  tmp_motor VARCHAR(20) NOT NULL DEFAULT '',
  tmp_chasis VARCHAR(20) NOT NULL DEFAULT '',
  tmp_color VARCHAR(20) NOT NULL DEFAULT '',
  tmp_anof SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  tmp_anom SMALLINT UNSIGNED NOT NULL DEFAULT 0,
  KEY ix_tmp_sel_ser (tmp_sel)
);

CREATE TABLE IF NOT EXISTS tmp_sel_lot (
  tmp_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tmp_sel VARCHAR(50) NOT NULL,
  tmp_lote VARCHAR(30) NOT NULL DEFAULT '',
  tmp_fecprod DATE NULL,
  tmp_fecven DATE NULL,
  tmp_cantidad DECIMAL(16,4) NOT NULL DEFAULT 0,
  KEY ix_tmp_sel_lot (tmp_sel)
);
