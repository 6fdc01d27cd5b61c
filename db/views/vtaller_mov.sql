-- A workshop order's events, one row each, with the order's header and the
-- names of its equipment, group, customer, product and person in charge.
-- Dates read as "yyyy/mm/dd"; the times as "yyyy/mm/dd hh:mm:ss", the hours
-- and minutes at characters 12 to 16. mov_placa is the equipment's plate (the
-- header keeps its eq_id, given here as eq_id). The reason is the header's
-- mot_id as 10 digits. The equipment and its group are found by their ids,
-- which name one row of the database, whatever the order's company; the other
-- joins keep the order's company.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW vtaller_mov AS
SELECT m.empresa, m.mov_id,
       DATE_FORMAT(m.mov_fecha, '%Y/%m/%d') AS mov_fecha,
       LPAD(m.mov_motivo, 10, '0') AS mov_motivo, IFNULL(mo.mot_motivo, '') AS mot_motivo, m.mov_ter,
       IFNULL(e.eq_placa, '') AS mov_placa, m.mov_placa AS eq_id, m.mov_estado, m.mov_tipomov, m.mov_ing,
       IFNULL(DATE_FORMAT(m.mov_fecentrega, '%Y/%m/%d'), '') AS mov_fecentrega,
       IFNULL(CONCAT(DATE_FORMAT(m.mov_fecentrega, '%Y/%m/%d'), ' ',
                     TIME_FORMAT(m.mov_horentrega, '%H:%i:%s')), '') AS mov_horentrega,
       IFNULL(DATE_FORMAT(m.mov_fecrealentrega, '%Y/%m/%d %H:%i:%s'), '') AS mov_fecrealentrega,
       m.mov_foto1, m.mov_foto2, m.mov_foto3, m.mov_foto4, m.mov_foto5,
       m.mov_quien, m.mov_qdir, m.mov_qtel, m.mov_qemail, m.crea_usuario, m.crea_fecha,
       m.mod_usuario,
       l.lmov_id, l.lmov_reg, DATE_FORMAT(l.lmov_fecha, '%Y/%m/%d') AS lmov_fecha,
       CONCAT(DATE_FORMAT(l.lmov_fecha, '%Y/%m/%d'), ' ',
              TIME_FORMAT(l.lmov_hora, '%H:%i:%s')) AS lmov_hora,
       l.lmov_km, l.lmov_comenta, l.lmov_ing, l.lmov_tipomov,
       IFNULL(e.eq_serie, '') AS eq_serie,
       IFNULL(e.eq_marca, '') AS eq_marca, IFNULL(e.eq_motor, '') AS eq_motor,
       IFNULL(e.eq_chasis, '') AS eq_chasis, IFNULL(e.eq_color, '') AS eq_color,
       IFNULL(e.eq_anom, '') AS eq_anom, e.eq_fecg, IFNULL(e.eq_ref, '') AS eq_ref,
       IFNULL(g.gru_nombre, '') AS gru_nombre, IFNULL(t.TER_NOMBRE, '') AS ter_nombre,
       IFNULL(t.TER_DIR, '') AS TER_DIR, IFNULL(t.TER_TEL, '') AS TER_TEL,
       IFNULL(p.art_nombre, '') AS art_nombre, IFNULL(i.TER_NOMBRE, '') AS ing_nombre
  FROM taller_movimiento m
  JOIN taller_lmovimiento l ON l.empresa = m.empresa AND l.lmov_id = m.mov_id
  LEFT JOIN taller_motivos mo ON mo.empresa = m.empresa AND mo.mot_id = m.mov_motivo
  LEFT JOIN taller_equipos e ON e.eq_id = m.mov_placa
  LEFT JOIN taller_grupos g ON g.gru_id = CAST(NULLIF(e.eq_grupo, '') AS UNSIGNED)
  LEFT JOIN mae_productos p ON p.empresa = e.empresa AND p.art_codigo = e.eq_ref
  LEFT JOIN mae_terceros t ON t.TER_NIT = m.mov_ter
  LEFT JOIN mae_terceros i ON i.TER_NIT = l.lmov_ing;
