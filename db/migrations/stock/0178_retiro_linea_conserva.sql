-- An issue's or receipt's line taken off (tmp_modulo 'sal', 'ent') leaves its
-- serial and lot rows; the save reads them only for the lines still there,
-- and closing the capture takes them all. The serials' cascade becomes the
-- lines' trigger, which knows the capture's module; an order keeps its lots
-- as before, every other capture takes both with the line.
ALTER TABLE tmp_detalle_ser DROP FOREIGN KEY IF EXISTS fk_tmp_detalle_ser_linea;

DROP TRIGGER IF EXISTS tmp_cabeza_captura_baja;
CREATE TRIGGER tmp_cabeza_captura_baja BEFORE DELETE ON tmp_cabeza
  FOR EACH ROW
BEGIN
  IF NOT (OLD.tmp_modulo <=> 'ped') THEN
    DELETE FROM tmp_detalle_ser WHERE tmp_id = OLD.tmp_id;
    DELETE FROM tmp_detalle_lot WHERE tmp_id = OLD.tmp_id;
    DELETE FROM tmp_detalle_inv WHERE tmp_id = OLD.tmp_id;
    DELETE FROM tmp_detalle_med WHERE tmp_id = OLD.tmp_id;
  END IF;
END;

DROP TRIGGER IF EXISTS tmp_detalle_inv_captura_baja;
CREATE TRIGGER tmp_detalle_inv_captura_baja BEFORE DELETE ON tmp_detalle_inv
  FOR EACH ROW
BEGIN
  DECLARE v_modulo VARCHAR(10) DEFAULT NULL;
  SELECT MAX(c.tmp_modulo) INTO v_modulo FROM tmp_cabeza c WHERE c.tmp_id = OLD.tmp_id;
  IF NOT (v_modulo <=> 'sal' OR v_modulo <=> 'ent') THEN
    DELETE FROM tmp_detalle_ser WHERE tmp_id_det = OLD.tmp_id_det;
  END IF;
  IF NOT (v_modulo <=> 'ped' OR v_modulo <=> 'sal' OR v_modulo <=> 'ent') THEN
    DELETE FROM tmp_detalle_lot WHERE tmp_id_det = OLD.tmp_id_det;
  END IF;
  IF NOT (v_modulo <=> 'ped') THEN
    DELETE FROM tmp_detalle_med WHERE tmp_id_det = OLD.tmp_id_det;
  END IF;
END;
