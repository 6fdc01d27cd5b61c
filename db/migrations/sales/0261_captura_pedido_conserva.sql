-- An order's capture (tmp_modulo 'ped') keeps its work rows when they are
-- taken off: closing the order deletes its header alone, its lines,
-- production-information and measure rows staying, and a line taken off
-- leaves its production-information and measure rows. Every other capture
-- takes them with it, as the keys' cascade did: the cascade becomes these
-- triggers, which know the capture's module. They run before the delete, so
-- the lines' own triggers (their totals' groups) still find the header.
ALTER TABLE tmp_detalle_inv DROP FOREIGN KEY IF EXISTS fk_tmp_detalle_inv_cabeza;
ALTER TABLE tmp_detalle_lot DROP FOREIGN KEY IF EXISTS fk_tmp_detalle_lot_linea;
ALTER TABLE tmp_detalle_med DROP FOREIGN KEY IF EXISTS fk_tmp_detalle_med_cabeza;
ALTER TABLE tmp_detalle_med DROP FOREIGN KEY IF EXISTS fk_tmp_detalle_med_linea;

CREATE TRIGGER IF NOT EXISTS tmp_cabeza_captura_baja BEFORE DELETE ON tmp_cabeza
  FOR EACH ROW
BEGIN
  IF NOT (OLD.tmp_modulo <=> 'ped') THEN
    DELETE FROM tmp_detalle_inv WHERE tmp_id = OLD.tmp_id;
    DELETE FROM tmp_detalle_med WHERE tmp_id = OLD.tmp_id;
  END IF;
END;

CREATE TRIGGER IF NOT EXISTS tmp_detalle_inv_captura_baja BEFORE DELETE ON tmp_detalle_inv
  FOR EACH ROW
BEGIN
  IF NOT EXISTS (SELECT 1 FROM tmp_cabeza c WHERE c.tmp_id = OLD.tmp_id AND c.tmp_modulo = 'ped')
  THEN
    DELETE FROM tmp_detalle_lot WHERE tmp_id_det = OLD.tmp_id_det;
    DELETE FROM tmp_detalle_med WHERE tmp_id_det = OLD.tmp_id_det;
  END IF;
END;
