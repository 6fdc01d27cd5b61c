-- An instrument's movement with a document: its new state and one row of
-- its history (the document, the state, the uses it adds and a remark). A
-- dispatch ('Remisionado') takes only an instrument that is 'Disponible';
-- any other state, or an instrument the company does not have, is refused.
-- Texts come blank-padded as the dispatch dialog sends them.
CREATE OR REPLACE PROCEDURE sp_movinstrumental(
  IN p_empresa INT UNSIGNED, IN p_cod VARCHAR(20), IN p_tipdoc VARCHAR(5),
  IN p_numdoc VARCHAR(20), IN p_ano INT, IN p_cab_id BIGINT UNSIGNED,
  IN p_estado VARCHAR(15), IN p_usos VARCHAR(10), IN p_observa VARCHAR(100))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_estado VARCHAR(15);
  DECLARE v_cod VARCHAR(20) DEFAULT RTRIM(IFNULL(p_cod, ''));
  DECLARE v_nuevo VARCHAR(15) DEFAULT RTRIM(IFNULL(p_estado, ''));
  SELECT estado INTO v_estado FROM mae_instrumental
   WHERE empresa = p_empresa AND cod = v_cod FOR UPDATE;
  IF v_estado IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El instrumental no existe';
  END IF;
  IF v_nuevo = 'Remisionado' AND v_estado <> 'Disponible' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El instrumental no está disponible';
  END IF;
  UPDATE mae_instrumental
     SET estado = v_nuevo,
         frecuencia = frecuencia + IF(v_nuevo = 'Remisionado', 1, 0)
   WHERE empresa = p_empresa AND cod = v_cod;
  INSERT INTO mae_instrumental_mov (empresa, cod, mov_tipdoc, mov_numdoc, mov_ano, mov_cab_id,
                                    mov_estado, mov_usos, mov_observa, mov_usuario)
  VALUES (p_empresa, v_cod, RTRIM(IFNULL(p_tipdoc, '')), RTRIM(IFNULL(p_numdoc, '')), p_ano,
          p_cab_id, v_nuevo, IFNULL(CAST(RTRIM(p_usos) AS SIGNED), 0), RTRIM(IFNULL(p_observa, '')),
          SUBSTRING_INDEX(SESSION_USER(), '@', 1));
END;
