-- Every needs row of an advancing order line is a row of its own, a material
-- consumed again by the same line included: a row has an id of its own. The
-- rows are read by company, year and order line. tmp_cab_tip/tmp_cab_num
-- name the customer order the line belongs to.
ALTER TABLE tmp_fab_monitor
  DROP PRIMARY KEY,
  ADD COLUMN tmp_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  ADD PRIMARY KEY (tmp_id),
  ADD KEY ix_tmp_fab_monitor_linea (empresa, tmp_cab_ano, tmp_id_det, tmp_cod_mp, tmp_lot);
