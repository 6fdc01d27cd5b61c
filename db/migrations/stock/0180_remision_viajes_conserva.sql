-- A travel delivery note's capture (tmp_modulo 'ven' under a delivery-note
-- type) loses its header alone when it closes: its line, serial, lot and
-- measure work rows stay, as an order's and a purchase's do. An invoice's
-- capture, of the same module under an invoice type, still takes them with
-- its header.
DROP TRIGGER IF EXISTS tmp_cabeza_captura_baja;
CREATE TRIGGER tmp_cabeza_captura_baja BEFORE DELETE ON tmp_cabeza
  FOR EACH ROW
BEGIN
  IF NOT (OLD.tmp_modulo <=> 'ped' OR OLD.tmp_modulo <=> 'cpr' OR
          (OLD.tmp_modulo <=> 'ven' AND EXISTS (
             SELECT 1 FROM mae_comprobantes c
              WHERE c.empresa = OLD.tmp_empresa AND c.com_cod = OLD.tmp_comp AND c.com_rem = 1)))
  THEN
    DELETE FROM tmp_detalle_ser WHERE tmp_id = OLD.tmp_id;
    DELETE FROM tmp_detalle_lot WHERE tmp_id = OLD.tmp_id;
    DELETE FROM tmp_detalle_inv WHERE tmp_id = OLD.tmp_id;
    DELETE FROM tmp_detalle_med WHERE tmp_id = OLD.tmp_id;
  END IF;
END;
