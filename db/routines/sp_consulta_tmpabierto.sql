-- The unsaved captures (a work header with at least one line) of a user in a
-- company and module. 'A': one row, registros = how many; 'B': one row per
-- capture, oldest first. A purchase capture ('cpr') keeps its lines in
-- tmp_detalle_inv and is listed with its supplier and when it was recorded;
-- the others keep theirs in tmp_detalle. 'C41', purchases only: one row per
-- line of the capture p_id, its header's columns beside the line's, in the
-- order the lines were added. The last argument is unused by 'A' and 'B'.
CREATE OR REPLACE PROCEDURE sp_consulta_tmpabierto(IN p_empresa INT, IN p_usuario VARCHAR(20),
                                                   IN p_modulo VARCHAR(5), IN p_letra VARCHAR(3),
                                                   IN p_id INT)
  SQL SECURITY INVOKER
BEGIN
  IF p_letra = 'A' THEN
    SELECT COUNT(*) AS registros
      FROM tmp_cabeza c
     WHERE c.tmp_empresa = p_empresa AND c.tmp_usuario = p_usuario AND c.tmp_modulo = p_modulo
       AND IF(p_modulo = 'cpr',
              EXISTS (SELECT 1 FROM tmp_detalle_inv i WHERE i.tmp_id = c.tmp_id),
              EXISTS (SELECT 1 FROM tmp_detalle d WHERE d.tmp_id = c.tmp_id));
  ELSEIF p_letra = 'C41' AND p_modulo = 'cpr' THEN
    SELECT c.tmp_id, c.tmp_comp, c.tmp_numero, DATE_FORMAT(c.tmp_fecha, '%Y-%m-%d') AS tmp_fecha,
           c.tmp_nit, c.tmp_conc, c.tmp_suc, c.tmp_cen, c.tmp_proy, c.tmp_tasa,
           i.tmp_id_det, i.tmp_cod, i.tmp_cantidad, i.tmp_cosuni, i.tmp_total, i.tmp_codiva,
           i.tmp_poriva, i.tmp_comenta, i.tmp_bod, i.tmp_inv, i.tmp_ser, i.tmp_lot,
           i.tmp_pordesc, i.tmp_valdesc, i.tmp_costoex, i.tmp_cta_iva
      FROM tmp_cabeza c
      JOIN tmp_detalle_inv i ON i.tmp_id = c.tmp_id
     WHERE c.tmp_id = p_id AND c.tmp_empresa = p_empresa AND c.tmp_usuario = p_usuario
       AND c.tmp_modulo = p_modulo
     ORDER BY i.tmp_id_det;
  ELSEIF p_modulo = 'cpr' THEN
    SELECT c.tmp_id, c.tmp_comp, c.tmp_numero, c.tmp_fecha, c.tmp_nit, c.tmp_hoy
      FROM tmp_cabeza c
     WHERE c.tmp_empresa = p_empresa AND c.tmp_usuario = p_usuario AND c.tmp_modulo = p_modulo
       AND EXISTS (SELECT 1 FROM tmp_detalle_inv i WHERE i.tmp_id = c.tmp_id)
     ORDER BY c.tmp_id;
  ELSE
    SELECT c.tmp_id, c.tmp_comp, c.tmp_numero, c.tmp_fecha
      FROM tmp_cabeza c
     WHERE c.tmp_empresa = p_empresa AND c.tmp_usuario = p_usuario AND c.tmp_modulo = p_modulo
       AND EXISTS (SELECT 1 FROM tmp_detalle d WHERE d.tmp_id = c.tmp_id)
     ORDER BY c.tmp_id;
  END IF;
END;
