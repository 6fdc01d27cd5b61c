-- One work order as its print routine reads it: the header with its entry
-- event, in the order and forms that routine takes (numbers as whole
-- numbers, dates as yyyymmdd, the event's time as hhmmss and hundredths),
-- its company last. The equipment is found by its id, which names one row of
-- the database whatever the order's company.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW vmov AS
SELECT m.mov_id, m.mov_ter,
       CAST(DATE_FORMAT(m.mov_fecha, '%Y%m%d') AS UNSIGNED) AS mov_fecha,
       IFNULL(e.eq_placa, '') AS mov_placa, IFNULL(t.TER_NOMBRE, '') AS ter_nombre,
       IFNULL(i.TER_NOMBRE, '') AS ing_nombre,
       IFNULL(e.eq_serie, '') AS eq_serie, IFNULL(e.eq_marca, '') AS eq_marca,
       IFNULL(e.eq_motor, '') AS eq_motor, IFNULL(e.eq_chasis, '') AS eq_chasis,
       IFNULL(e.eq_color, '') AS eq_color,
       IFNULL(CAST(DATE_FORMAT(m.mov_fecentrega, '%Y%m%d') AS UNSIGNED), 0) AS mov_fecentrega,
       IFNULL(CAST(DATE_FORMAT(e.eq_fecg, '%Y%m%d') AS UNSIGNED), 0) AS eq_fecg,
       l.lmov_comenta, l.lmov_km, LPAD(m.mov_motivo, 10, '0') AS mov_motivo,
       CAST(TIME_FORMAT(l.lmov_hora, '%H%i%s00') AS UNSIGNED) AS lmov_hora,
       IFNULL(e.eq_anom, '') AS eq_anom, m.empresa
  FROM taller_movimiento m
  JOIN taller_lmovimiento l ON l.empresa = m.empresa AND l.lmov_id = m.mov_id AND l.lmov_tipomov = 'E'
  LEFT JOIN taller_equipos e ON e.eq_id = m.mov_placa
  LEFT JOIN mae_terceros t ON t.TER_NIT = m.mov_ter
  LEFT JOIN mae_terceros i ON i.TER_NIT = m.mov_ing;
