-- The serial reports: the serials in stock and one serial's history find a
-- serial's rows, and from them their lines, by this key.
CALL sp_alterar_tablas_anio('movinv_ser_tpl',
  'ADD KEY IF NOT EXISTS ix_movinv_ser_serie_det (ser_serie, det_id)');
