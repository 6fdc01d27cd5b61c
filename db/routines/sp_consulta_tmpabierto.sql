-- The unsaved captures (a work header with at least one line) of a user in a
-- company and module. 'A': one row, registros = how many; 'B': one row per
-- capture, oldest first. A purchase capture ('cpr') keeps its lines in
-- tmp_detalle_inv and is listed with its supplier and when it was recorded;
-- the others keep theirs in tmp_detalle. The last argument is unused.
CREATE OR REPLACE PROCEDURE sp_consulta_tmpabierto(IN p_empresa INT, IN p_usuario VARCHAR(20),
                                                   IN p_modulo VARCHAR(5), IN p_letra CHAR(1),
                                                   IN p_nada INT)
BEGIN
  IF p_letra = 'A' THEN
    SELECT COUNT(*) AS registros
      FROM tmp_cabeza c
     WHERE c.tmp_empresa = p_empresa AND c.tmp_usuario = p_usuario AND c.tmp_modulo = p_modulo
       AND IF(p_modulo = 'cpr',
              EXISTS (SELECT 1 FROM tmp_detalle_inv i WHERE i.tmp_id = c.tmp_id),
              EXISTS (SELECT 1 FROM tmp_detalle d WHERE d.tmp_id = c.tmp_id));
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
