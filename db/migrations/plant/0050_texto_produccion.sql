-- A production detail's text answer keeps its 500 characters on the order's
-- lot rows, as wide as the capture's work row it is copied from.
CALL sp_alterar_tablas_anio('movinv_lot_tpl',
  'MODIFY COLUMN IF EXISTS lot_famp1_texto VARCHAR(500) NOT NULL DEFAULT ''''');
