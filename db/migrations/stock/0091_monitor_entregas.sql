-- The delivery monitor's marks on a movement line: det_recost 1 when an
-- invoice line was handed over, det_mon_devol 1 when a returned line was put
-- back on the shelves; the day's list of a warehouse reads them by warehouse.
CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_recost TINYINT NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_mon_devol TINYINT NOT NULL DEFAULT 0,
   ADD INDEX IF NOT EXISTS ix_movinv_det_monitor (det_bod, det_recost)');
