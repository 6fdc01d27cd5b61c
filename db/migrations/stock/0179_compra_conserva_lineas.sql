-- A purchase's saved capture (tmp_modulo 'cpr') loses its header alone: its
-- line, serial and lot work rows stay where they are, as an order's do. Every
-- other capture still takes them with its header.
DROP TRIGGER IF EXISTS tmp_cabeza_captura_baja;
CREATE TRIGGER tmp_cabeza_captura_baja BEFORE DELETE ON tmp_cabeza
  FOR EACH ROW
BEGIN
  IF NOT (OLD.tmp_modulo <=> 'ped' OR OLD.tmp_modulo <=> 'cpr') THEN
    DELETE FROM tmp_detalle_ser WHERE tmp_id = OLD.tmp_id;
    DELETE FROM tmp_detalle_lot WHERE tmp_id = OLD.tmp_id;
    DELETE FROM tmp_detalle_inv WHERE tmp_id = OLD.tmp_id;
    DELETE FROM tmp_detalle_med WHERE tmp_id = OLD.tmp_id;
  END IF;
END;
