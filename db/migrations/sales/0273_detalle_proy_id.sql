-- A line's project shares are keyed by tmp_id_proy, the name the
-- distribution dialog and its callers give the row's own id.
ALTER TABLE tmp_detalle_proy
  CHANGE COLUMN IF EXISTS tmp_reg tmp_id_proy INT UNSIGNED NOT NULL AUTO_INCREMENT;
